# The native client's carried data and its executables.
#
# pinefort_carried_bundle(<target> <layout blob>): an OBJECT library with one
# GResource bundle, compiled at build time by glib-compile-resources, that
# registers itself when the program starts. Link it directly into an
# executable (object files are not passed on through a static library). It
# holds, under the resource paths that client/shell/gtk/include/shell/gtk/
# carried_resources.h names:
#   /pinefort/layout/main_window.bin   the window layout blob given here
#   /pinefort/icon/pinefort.ico        the program icon (48 x 48, 32-bit)
#   /pinefort/skins/skin-01.skn ... /pinefort/skins/skin-33.skn
#                                      the 33 compiled skins, catalogue order
include(${CMAKE_CURRENT_LIST_DIR}/pinefort-layout.cmake)

function(pinefort_carried_bundle target layout_blob)
  get_target_property(skin_files pinefort_skins PINEFORT_SKIN_FILES)
  get_target_property(icon_file pinefort_icon PINEFORT_ICON_FILE)
  get_filename_component(layout_dir ${layout_blob} DIRECTORY)
  get_filename_component(layout_name ${layout_blob} NAME)
  get_filename_component(icon_dir ${icon_file} DIRECTORY)
  list(GET skin_files 0 first_skin)
  get_filename_component(skin_dir ${first_skin} DIRECTORY)

  set(entries "    <file alias=\"layout/main_window.bin\">${layout_name}</file>\n")
  string(APPEND entries "    <file alias=\"icon/pinefort.ico\">pinefort.ico</file>\n")
  foreach(skin IN LISTS skin_files)
    get_filename_component(skin_name ${skin} NAME)
    string(APPEND entries "    <file alias=\"skins/${skin_name}\">${skin_name}</file>\n")
  endforeach()
  set(xml ${CMAKE_CURRENT_BINARY_DIR}/${target}.gresource.xml)
  file(CONFIGURE OUTPUT ${xml} CONTENT
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gresources>\n  <gresource prefix=\"/pinefort\">\n${entries}  </gresource>\n</gresources>\n")

  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}.gresource.c)
  string(MAKE_C_IDENTIFIER ${target} c_name)
  add_custom_command(OUTPUT ${source}
    COMMAND ${GLIB_COMPILE_RESOURCES} --generate-source --c-name ${c_name} --target=${source}
            --sourcedir=${layout_dir} --sourcedir=${icon_dir} --sourcedir=${skin_dir} ${xml}
    DEPENDS ${xml} ${layout_blob} ${icon_file} ${skin_files}
    COMMENT "Bundling the carried data (${target})"
    VERBATIM)
  add_library(${target} OBJECT ${source})
  target_link_libraries(${target} PRIVATE PkgConfig::GTK3)
  add_dependencies(${target} pinefort_skins pinefort_icon)
endfunction()

# pinefort_gtk_program(<target> <layout name> [GAME_HOST <host>]
# [LAYOUTC_ARGS ...]): a native client executable carrying the given layout;
# test variants carry damaged ones or another game host.
function(pinefort_gtk_program target layout_name)
  cmake_parse_arguments(P "" "GAME_HOST" "LAYOUTC_ARGS" ${ARGN})
  pinefort_layout_blob(blob ${layout_name} GAME_HOST "${P_GAME_HOST}" LAYOUTC_ARGS ${P_LAYOUTC_ARGS})
  pinefort_carried_bundle(${target}_carried ${blob})
  add_executable(${target} ${PROJECT_SOURCE_DIR}/client/shell/gtk/main.cpp)
  target_link_libraries(${target} PRIVATE ${target}_carried pinefort_shell_gtk)
endfunction()
