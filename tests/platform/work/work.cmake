# The users of the work service once more with the work on the main loop, as a build without
# threads (a browser page without shared memory) runs them.
set(main_loop_users
  "SaveWriter*:DataManager*:*Png*:*Jpeg*:*Image*:*Picture*:*Bounded*:*Gallery*:*Preview*:\
*Browser*:*Creation*:*Crop*:*Serial*:*Puzzle*:*Menu*:*Undo*:*Slice*")
add_test(NAME work.main_loop_users
  COMMAND tessellary_tests "--gtest_filter=${main_loop_users}")
set_tests_properties(work.main_loop_users PROPERTIES
  ENVIRONMENT "${TESSELLARY_TEST_ENV};SDL_VIDEODRIVER=offscreen;TESSELLARY_WORK=main-loop")
