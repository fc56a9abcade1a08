# Precompiled headers for one of our targets: brushtrail_precompiled_headers(target header...).
# With the standard headers precompiled, GCC 12 reports the std::string copies it inlines from
# them as reaching past their buffers (array-bounds, stringop-overflow), which the same code
# built without a precompiled header never does; those two warnings are off where one is used.
function(brushtrail_precompiled_headers target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  target_compile_options(${target} PRIVATE
    $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds -Wno-stringop-overflow>)
endfunction()
