# Warnings for our own targets: call brushtrail_warnings(target).
function(brushtrail_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
    -Wnon-virtual-dtor -Woverloaded-virtual -Wno-unused-parameter)
endfunction()
