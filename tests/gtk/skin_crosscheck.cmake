# The native window against the Windows client's window under Wine, skin 10:
# the same colours at one table of window points (tests/gtk/skin_crosscheck_test.py).
# Skipped when the Windows stage was not built or Wine is missing. Included by
# tests/gtk/CMakeLists.txt.
add_test(NAME gtk_skin_crosscheck
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/skin_crosscheck_test.py
          --exe $<TARGET_FILE:${client_under_test}> --native-class ${PINEFORT_APP_ID}
          --windows-exe ${CMAKE_BINARY_DIR}/windows/client/shell/win32/pinefort.exe
          --wine-run ${PROJECT_SOURCE_DIR}/tests/wine/run-in-wine.sh
          --make-prefix ${PROJECT_SOURCE_DIR}/tests/wine/make-prefix.sh
          --portal ${PROJECT_SOURCE_DIR}/tools/portal/serve_portal.py
          --port ${game_port})
# One portal on the test port; the Wine desktop is shared with the Windows suite.
set_tests_properties(gtk_skin_crosscheck PROPERTIES
  RESOURCE_LOCK "pinefort_game_port;pinefort_wine_desktop" SKIP_RETURN_CODE 77 TIMEOUT 240)
