# The skinned look of the real native window: the skin's colours at known
# points of the caption, frame, caption buttons (normal, hover) and the
# refresh button, against what the shared painter gives for skin 10; caption
# drag, the minimise and close buttons. Included by tests/gtk/CMakeLists.txt.
pkg_check_modules(X11 IMPORTED_TARGET x11)

add_executable(skin_expect ${CMAKE_CURRENT_LIST_DIR}/skin_expect.cpp)
target_link_libraries(skin_expect PRIVATE skinkit_core)

set(skin_test_args
  --exe $<TARGET_FILE:${client_under_test}>
  --expect $<TARGET_FILE:skin_expect>
  --portal ${PROJECT_SOURCE_DIR}/tools/portal/serve_portal.py
  --port ${game_port})
get_target_property(skin_files pinefort_skins PINEFORT_SKIN_FILES)
list(GET skin_files 9 skin_ten)
list(APPEND skin_test_args --skin ${skin_ten})
if(X11_FOUND)
  add_executable(skin_iconify_watch ${CMAKE_CURRENT_LIST_DIR}/skin_iconify_watch.cpp)
  target_link_libraries(skin_iconify_watch PRIVATE PkgConfig::X11)
  list(APPEND skin_test_args --iconify-watch $<TARGET_FILE:skin_iconify_watch>)
endif()

foreach(group colours caption)
  add_test(NAME gtk_skin_${group}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/skin_look_test.py --group ${group} ${skin_test_args})
  set_tests_properties(gtk_skin_${group} PROPERTIES
    RESOURCE_LOCK "pinefort_game_port;pinefort_wine_desktop" SKIP_RETURN_CODE 77 TIMEOUT 180)
endforeach()
