# The native Linux client: found through pkg-config, skipped with a message
# when GTK 3 or WebKitGTK 4.1 (libgtk-3-dev, libwebkit2gtk-4.1-dev) is missing.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(GTK3 IMPORTED_TARGET gtk+-3.0)
  pkg_check_modules(WEBKITGTK IMPORTED_TARGET webkit2gtk-4.1)
endif()
find_program(GLIB_COMPILE_RESOURCES glib-compile-resources)

if(NOT GTK3_FOUND OR NOT WEBKITGTK_FOUND OR NOT GLIB_COMPILE_RESOURCES)
  message(STATUS "The native Linux client is skipped: it needs GTK 3 and WebKitGTK 4.1 "
                 "(Debian: libgtk-3-dev libwebkit2gtk-4.1-dev; bash scripts/setup.sh installs them)")
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/pinefort-gtk-program.cmake)
foreach(folder client/skinning/gtk client/browser/gtk client/shell/gtk tests/gtk)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
    add_subdirectory(${folder})
  endif()
endforeach()
