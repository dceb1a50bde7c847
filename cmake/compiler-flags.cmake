# Warnings everywhere; small code for the Windows targets.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra -Wno-unused-parameter)
endif()
if(CMAKE_CROSSCOMPILING)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                          _WIN32_WINNT=0x0601 WINVER=0x0601)
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(-Wl,--gc-sections -s)
endif()

# The shipped Windows code has one error regime: no exceptions. Failures are
# returned as results; memory that cannot be allocated ends in the binary's
# own operator new. Host builds of the cores (tools, native tests, fuzzers)
# keep the compiler's default.
function(pinefort_without_exceptions target)
  if(CMAKE_CROSSCOMPILING)
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions>)
  endif()
endfunction()
