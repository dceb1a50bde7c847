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

# The name of the desktop entry (<id>.desktop), the AppStream id, and the
# program's own name for its windows' class and application id.
set(PINEFORT_APP_ID "org.pinefort.Pinefort" CACHE STRING "Desktop and AppStream id of the native client")
if(NOT PINEFORT_APP_ID MATCHES "^[A-Za-z_][A-Za-z0-9_-]*(\\.[A-Za-z_][A-Za-z0-9_-]*)+$")
  message(FATAL_ERROR "PINEFORT_APP_ID \"${PINEFORT_APP_ID}\" is not a reverse-DNS application id "
                      "(dot-separated names of letters, digits, - and _, e.g. org.pinefort.Pinefort)")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/pinefort-gtk-program.cmake)
foreach(folder client/skinning/gtk client/browser/gtk client/shell/gtk tests/gtk)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
    add_subdirectory(${folder})
  endif()
endforeach()
