# The executable itself: options, a headless run and a real window under Xvfb.
set(app_checker "${CMAKE_CURRENT_LIST_DIR}/check_screenshot.sh")
set(app_data "${CMAKE_BINARY_DIR}/test-data/app")

add_test(NAME app.help COMMAND tessellary --help)
set_tests_properties(app.help PROPERTIES PASS_REGULAR_EXPRESSION "--headless")
add_test(NAME app.version COMMAND tessellary --version)
set_tests_properties(app.version PROPERTIES PASS_REGULAR_EXPRESSION "Tessellary [0-9]+\\.[0-9]+")
add_test(NAME app.bad_option COMMAND tessellary --frobnicate)
set_tests_properties(app.bad_option PROPERTIES WILL_FAIL TRUE)

add_test(NAME app.headless_screenshot
  COMMAND ${app_checker} offscreen "${CMAKE_BINARY_DIR}/test-data/headless.png" --
          $<TARGET_FILE:tessellary> --headless --frames 120 --data-dir "${app_data}/headless")
add_test(NAME app.window_screenshot
  COMMAND ${app_checker} x11 "${CMAKE_BINARY_DIR}/test-data/window.png" --
          ${TESSELLARY_X_SERVER}
          $<TARGET_FILE:tessellary> --frames 120 --data-dir "${app_data}/window")
set_tests_properties(app.window_screenshot PROPERTIES ENVIRONMENT "${TESSELLARY_TEST_ENV}")
tessellary_real_window_test(app.window_screenshot)
set_tests_properties(app.headless_screenshot PROPERTIES ENVIRONMENT "${TESSELLARY_TEST_ENV}")

# A second copy on a folder the first one holds stops with a message and writes nothing.
add_test(NAME app.second_copy
  COMMAND "${CMAKE_CURRENT_LIST_DIR}/second_copy.sh" $<TARGET_FILE:tessellary>
          "${CMAKE_BINARY_DIR}/test-data/app/second_copy")
set_tests_properties(app.second_copy PROPERTIES ENVIRONMENT "${TESSELLARY_TEST_ENV}")
# The same under an X server: the message is shown in a window too.
add_test(NAME app.second_copy_window
  COMMAND ${TESSELLARY_X_SERVER}
          "${CMAKE_CURRENT_LIST_DIR}/second_copy_window.sh" $<TARGET_FILE:tessellary>
          "${CMAKE_BINARY_DIR}/test-data/app/second_copy_window")
set_tests_properties(app.second_copy_window PROPERTIES ENVIRONMENT "${TESSELLARY_TEST_ENV}")
tessellary_real_window_test(app.second_copy_window)

# A save that may not be read, a save that is a link and a lock that cannot be taken.
add_test(NAME app.save_file_faults
  COMMAND "${CMAKE_CURRENT_LIST_DIR}/save_file_faults.sh" $<TARGET_FILE:tessellary>
          "${CMAKE_BINARY_DIR}/test-data/app/save_file_faults")
set_tests_properties(app.save_file_faults PROPERTIES ENVIRONMENT "${TESSELLARY_TEST_ENV}"
                     SKIP_RETURN_CODE 77)

# --lang chooses the texts; a language without texts is refused.
add_test(NAME app.lang_option
  COMMAND "${CMAKE_CURRENT_LIST_DIR}/lang_option.sh" $<TARGET_FILE:tessellary>
          "${CMAKE_BINARY_DIR}/test-data/app/lang_option")
set_tests_properties(app.lang_option PROPERTIES ENVIRONMENT "${TESSELLARY_TEST_ENV}")
