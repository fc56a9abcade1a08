# Warnings for our own targets: call brushtrail_warnings(target).
function(brushtrail_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    -Wnon-virtual-dtor -Woverloaded-virtual -Wno-unused-parameter
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
    # GCC 12 reports std::string concatenation ("a" + std::string(b)) as overlapping copies.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
    # ...and aggregate tables of structs holding strings as maybe-uninitialized at -O2.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>
    $<$<CXX_COMPILER_ID:Clang>:-Wshadow>)
endfunction()
