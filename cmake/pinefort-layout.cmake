# pinefort_layout_blob(<out var> <name> [GAME_HOST <host>] [LAYOUTC_ARGS ...]):
# compiles the main window's layout description
# (client/shell/main_window.layout.in, with the game's start address filled
# in) into <name>.bin and sets <out var> to its path. The game host is
# PINEFORT_GAME_HOST unless GAME_HOST gives another. The arguments make
# deliberately damaged variants for the tests.
include(${CMAKE_CURRENT_LIST_DIR}/pinefort-tools.cmake)

function(pinefort_layout_blob out_var name)
  cmake_parse_arguments(L "" "GAME_HOST" "LAYOUTC_ARGS" ${ARGN})
  if(NOT L_GAME_HOST)
    set(L_GAME_HOST ${PINEFORT_GAME_HOST})
  endif()
  set(PINEFORT_GAME_START_ADDRESS "http://${L_GAME_HOST}/pinefort/")
  set(description ${CMAKE_CURRENT_BINARY_DIR}/${name}.layout)
  configure_file(${PROJECT_SOURCE_DIR}/client/shell/main_window.layout.in ${description} @ONLY)
  set(blob ${CMAKE_CURRENT_BINARY_DIR}/${name}.bin)
  add_custom_command(OUTPUT ${blob}
    COMMAND ${PINEFORT_LAYOUTC} ${description} ${blob} ${L_LAYOUTC_ARGS}
    DEPENDS ${description} $<TARGET_FILE:${PINEFORT_LAYOUTC}>
    COMMENT "Compiling the window layout (${name})"
    VERBATIM)
  set(${out_var} ${blob} PARENT_SCOPE)
endfunction()
