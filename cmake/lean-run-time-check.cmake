# The shipped Windows binaries stay small through two replacements of
# libstdc++'s own parts (base/win32/): implicit_string_code.h makes the string
# classes instantiate where used instead of linking the library's compiled
# copies, and run_time_failures.cpp replaces its throwing helpers. Both rest
# on libstdc++'s internals, which a MinGW or GCC upgrade may change. This check links a probe the way the shipped binaries are linked
# and reads the link map: when a replacement no longer takes, the run time's
# exception code is linked again, and configuring stops here
# instead of the binaries quietly growing.
function(pinefort_check_lean_run_time)
  set(probe_dir ${CMAKE_BINARY_DIR}/lean-run-time-check)
  set(map ${probe_dir}/probe.map)
  file(REMOVE ${map})
  set(base_dir ${PROJECT_SOURCE_DIR}/base/win32)
  set(replacement_sources ${base_dir}/run_time_failures.cpp)
  set(string_header -include ${base_dir}/implicit_string_code.h)
  # For the configure tests only: probe without one replacement, as if it
  # had stopped taking, to see the check refuse.
  if(PINEFORT_LEAN_PROBE_WITHOUT STREQUAL "throwing-helpers")
    set(replacement_sources "")
  elseif(PINEFORT_LEAN_PROBE_WITHOUT STREQUAL "string-header")
    set(string_header "")
  endif()
  try_compile(linked ${probe_dir}
    SOURCES ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/lean-run-time/probe.cpp ${replacement_sources}
    COMPILE_DEFINITIONS ${string_header} -Os -fno-exceptions -fno-rtti
                        -fno-threadsafe-statics -fno-asynchronous-unwind-tables -ffunction-sections
                        -fdata-sections
    CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${base_dir}/include"
    LINK_OPTIONS -Wl,--gc-sections -Wl,-Map=${map}
    CXX_STANDARD 17
    OUTPUT_VARIABLE output)
  if(NOT linked OR NOT EXISTS ${map})
    message(FATAL_ERROR "The lean run-time probe (cmake/lean-run-time/probe.cpp) does not link with this "
                        "compiler:\n${output}")
  endif()
  file(READ ${map} map_text)
  # Only what was kept: the list of discarded sections comes first.
  string(FIND "${map_text}" "Linker script and memory map" kept_start)
  if(kept_start GREATER -1)
    string(SUBSTRING "${map_text}" ${kept_start} -1 map_text)
  endif()
  set(problems "")
  macro(forbid pattern what)
    string(REGEX MATCH "${pattern}" found "${map_text}")
    if(found)
      string(APPEND problems "\n  - ${what} (the link map has ${found})")
    endif()
  endmacro()
  forbid("\\(w?string-inst\\.o\\)"
         "libstdc++'s compiled string classes are linked: base/win32/implicit_string_code.h no longer makes them instantiate where used (_GLIBCXX_EXTERN_TEMPLATE), or a throwing helper that run_time_failures.cpp misses pulled them in")
  forbid("__cxa_begin_catch|__gxx_personality_[a-z0-9]+"
         "exception handling is linked: the library's string classes or another run-time part that catches came back (base/win32/implicit_string_code.h)")
  forbid("__cxa_throw|__cxa_allocate_exception|\\(functexcept\\.o\\)"
         "the run time's throwing helpers are linked: base/win32/run_time_failures.cpp no longer replaces every std::__throw_* that the headers call")
  if(problems)
    message(FATAL_ERROR "This MinGW/GCC run time no longer takes the size replacements that the shipped "
                        "Windows binaries rely on:${problems}\n"
                        "See ${map} (the probe's link map) and docs/benchmarks.md for what each one saves.")
  endif()
  message(STATUS "The lean run-time replacements hold (checked by linking cmake/lean-run-time/probe.cpp)")
endfunction()
