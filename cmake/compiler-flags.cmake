# Warnings everywhere; small code for the Windows targets.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra -Wno-unused-parameter)
endif()
if(CMAKE_CROSSCOMPILING)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                          _WIN32_WINNT=0x0601 WINVER=0x0601)
  # Size: every function and datum in its own section, so that the linker
  # drops what nothing uses; no unwind tables for code that cannot throw; no
  # RTTI, which nothing uses; no symbols; and link-time optimisation across
  # files for the shipped binaries and the baseline built like them. Objects
  # keep their ordinary code too (fat), for the test executables, which link
  # without it (GoogleTest trips the compiler under it). Sources whose symbols
  # live in top-level asm opt out (see client/skinning/win32/). docs/benchmarks.md has what
  # each of these saves.
  add_compile_options(-ffunction-sections -fdata-sections
                      $<$<COMPILE_LANGUAGE:C,CXX>:-flto>
                      $<$<COMPILE_LANGUAGE:C,CXX>:-ffat-lto-objects>
                      $<$<COMPILE_LANGUAGE:C,CXX>:-fno-asynchronous-unwind-tables>
                      $<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>)
  # libstdc++ declares its std::string and std::wstring instantiations
  # extern and ships them compiled, whole, in its static library, together
  # with the exception support they pull; this header lets each object
  # instantiate the members it uses, which the linker then trims like our own
  # code (docs/benchmarks.md has the figures).
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-include$<SEMICOLON>${PROJECT_SOURCE_DIR}/base/win32/implicit_string_code.h>)
  # That header and the replacements in base/win32/ depend on libstdc++'s
  # internals: configuring stops when they no longer take.
  include(${CMAKE_CURRENT_LIST_DIR}/lean-run-time-check.cmake)
  pinefort_check_lean_run_time()
  set(PINEFORT_LTO_TARGETS skinkit pinefort pinefort-baseline)
  add_link_options(-Wl,--gc-sections -s
                   "$<IF:$<IN_LIST:$<TARGET_PROPERTY:NAME>,${PINEFORT_LTO_TARGETS}>,-flto,-fno-lto>")
endif()

# The shipped Windows code has one error regime: no exceptions. Failures are
# returned as results; memory that cannot be allocated ends in the binary's
# own operator new. Host builds of the cores (tools, native tests, fuzzers)
# keep the compiler's default.
# The same code also has no guards on function-local statics: the program
# runs our code on one thread, and the kit sets its shared state up at load
# or through InitOnceExecuteOnce. The guards would link winpthreads and the
# unwinder into both binaries.
function(pinefort_without_exceptions target)
  if(CMAKE_CROSSCOMPILING)
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-threadsafe-statics>)
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/hardening.cmake)
