# pinefort_layout_blob(<out var> <name> [LAYOUTC_ARGS ...]): compiles the main
# window's layout description into <name>.bin and an .rc that carries it.
# The arguments make deliberately damaged variants for the tests.
function(pinefort_layout_rc out_var name)
  cmake_parse_arguments(L "" "" "LAYOUTC_ARGS" ${ARGN})
  set(description ${PINEFORT_LAYOUT_DESCRIPTION})
  set(blob ${CMAKE_CURRENT_BINARY_DIR}/${name}.bin)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  add_custom_command(OUTPUT ${blob}
    COMMAND ${PINEFORT_LAYOUTC} ${description} ${blob} ${L_LAYOUTC_ARGS}
    DEPENDS ${description} ${PINEFORT_LAYOUTC}
    COMMENT "Compiling the window layout (${name})")
  file(WRITE ${rc}.in "100 RCDATA \"${blob}\"\n")
  configure_file(${rc}.in ${rc} COPYONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${blob})
  set(${out_var} ${rc} PARENT_SCOPE)
endfunction()

# pinefort_program(<target> <layout rc> [DEFINITIONS ...]): the client
# executable: the program's code, its records and the given layout.
function(pinefort_program target layout_rc)
  cmake_parse_arguments(P "" "" "DEFINITIONS" ${ARGN})
  add_executable(${target} WIN32 ${PINEFORT_APP_DIR}/main.cpp ${PINEFORT_APP_DIR}/memory.cpp
                 ${CMAKE_SOURCE_DIR}/base/win/lean_terminate.cpp ${PINEFORT_APP_RC} ${layout_rc})
  target_link_libraries(${target} PRIVATE pinefort_app)
  target_link_options(${target} PRIVATE -municode)
  # Test variants build memory.cpp with an allocation that fails on purpose.
  target_compile_definitions(${target} PRIVATE ${P_DEFINITIONS})
  add_dependencies(${target} pinefort_icon)
endfunction()
