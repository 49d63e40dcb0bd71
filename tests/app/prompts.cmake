# The headless run of the rating prompt: a save with 1795 s of play, ten seconds of the game,
# and a screenshot that must show the prompt.
add_executable(prompt_run "${CMAKE_CURRENT_LIST_DIR}/../utilities/notifications/programs/prompt_run.cpp")
target_link_libraries(prompt_run PRIVATE tessellary_utilities)
target_compile_options(prompt_run PRIVATE ${TESSELLARY_WARNINGS})

set(prompt_data "${CMAKE_BINARY_DIR}/test-data/prompt")
set(prompt_shot "${CMAKE_BINARY_DIR}/test-data/prompt.png")

add_test(NAME app.prompt_save COMMAND prompt_run save "${prompt_data}" 1795)
add_test(NAME app.prompt_screenshot
  COMMAND "${CMAKE_CURRENT_LIST_DIR}/check_screenshot.sh" offscreen "${prompt_shot}" --
          $<TARGET_FILE:tessellary> --headless --size 1920x1080 --frames 600 --data-dir "${prompt_data}")
add_test(NAME app.prompt_visible COMMAND prompt_run check "${prompt_shot}")
set_tests_properties(app.prompt_save PROPERTIES FIXTURES_SETUP prompt_save
  ENVIRONMENT "${TESSELLARY_TEST_ENV}")
set_tests_properties(app.prompt_screenshot PROPERTIES
  FIXTURES_REQUIRED prompt_save FIXTURES_SETUP prompt_shot ENVIRONMENT "${TESSELLARY_TEST_ENV}")
set_tests_properties(app.prompt_visible PROPERTIES FIXTURES_REQUIRED prompt_shot
  ENVIRONMENT "${TESSELLARY_TEST_ENV}")
