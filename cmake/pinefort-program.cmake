# pinefort_program(<target> <layout name> [LAYOUTC_ARGS ...] [DEFINITIONS ...]):
# a Windows client executable: the program's code and records with the given
# layout. Test variants carry damaged layouts or build the allocator with a
# request that fails on purpose.
include(${CMAKE_CURRENT_LIST_DIR}/pinefort-layout.cmake)

function(pinefort_program target layout_name)
  cmake_parse_arguments(P "" "" "LAYOUTC_ARGS;DEFINITIONS" ${ARGN})
  pinefort_layout_blob(blob ${layout_name} LAYOUTC_ARGS ${P_LAYOUTC_ARGS})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${layout_name}.rc)
  file(CONFIGURE OUTPUT ${rc} CONTENT "100 RCDATA \"${blob}\"\n")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${blob})

  set(win32 ${PROJECT_SOURCE_DIR}/client/shell/win32)
  add_executable(${target} WIN32 ${win32}/main.cpp ${win32}/out_of_memory.cpp
                 $<TARGET_OBJECTS:pinefort_run_time_failures> $<TARGET_OBJECTS:pinefort_app_records> ${rc})
  target_link_libraries(${target} PRIVATE pinefort_shell_win32)
  target_link_options(${target} PRIVATE -municode)
  target_compile_definitions(${target} PRIVATE ${P_DEFINITIONS})
  pinefort_without_exceptions(${target})
endfunction()
