# Every carried skin, the Windows kit under Wine against the native engine:
# the skin preview's held window (tests/wine/skinkit/preview) and its native
# twin, pixel by pixel over the frame, the corners and the push-button faces,
# at rest, with each caption button and the refresh button hovered and
# pressed, and inactive (tests/gtk/skin_every_skin_test.py). Included by
# tests/gtk/CMakeLists.txt.
add_executable(skin_preview_gtk ${CMAKE_CURRENT_LIST_DIR}/skin_preview_gtk.cpp)
# The carried skins come from the program's own resource bundle.
target_link_libraries(skin_preview_gtk PRIVATE pinefort_carried pinefort_skinning_gtk)

get_target_property(every_skin_files pinefort_skins PINEFORT_SKIN_FILES)
list(GET every_skin_files 0 first_skin)
get_filename_component(every_skin_dir ${first_skin} DIRECTORY)
add_test(NAME gtk_skin_every_skin
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/skin_every_skin_test.py
          --native-preview $<TARGET_FILE:skin_preview_gtk>
          --windows-preview ${CMAKE_BINARY_DIR}/windows/tests/wine/skinkit/preview/skin_preview.exe
          --windows-skins ${CMAKE_BINARY_DIR}/windows/resources/skins
          --expect $<TARGET_FILE:skin_expect>
          --skins ${every_skin_dir}
          --wine-run ${PROJECT_SOURCE_DIR}/tests/wine/run-in-wine.sh)
set_tests_properties(gtk_skin_every_skin PROPERTIES
  RESOURCE_LOCK pinefort_wine_desktop SKIP_RETURN_CODE 77 TIMEOUT 1200)
