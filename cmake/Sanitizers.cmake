# Address + undefined-behaviour sanitizers for the whole build when BRUSHTRAIL_SANITIZE is on.
if(BRUSHTRAIL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(BRUSHTRAIL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BRUSHTRAIL_FUZZ needs clang (CXX=clang++)")
  endif()
  # Undefined behaviour halts the run and leaves a reproducer, as an address fault does; the
  # ignore list names the one third-party report left out, and why.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined -fsanitize-ignorelist=${CMAKE_SOURCE_DIR}/tests/fuzz/ubsan-ignorelist.txt)
  add_link_options(-fsanitize=address,undefined)
endif()
