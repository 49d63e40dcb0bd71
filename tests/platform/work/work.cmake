# The users of the work service once more with the work on the main loop, as a build without
# threads (a browser page without shared memory) runs them (the lists: work_users.cmake).
include("${CMAKE_CURRENT_LIST_DIR}/work_users.cmake")
add_test(NAME work.main_loop_users
  COMMAND tessellary_tests "--gtest_filter=${main_loop_filter}")
# Nearly a minute: started among the first.
set_tests_properties(work.main_loop_users PROPERTIES COST 400
  ENVIRONMENT "${TESSELLARY_TEST_ENV};SDL_VIDEODRIVER=offscreen;TESSELLARY_WORK=main-loop;TESSELLARY_WORK_USERS=${work_users_filter}")
# Every suite the lists name exists: a renamed suite would otherwise drop out of the second run.
find_program(TESSELLARY_PYTHON3 NAMES python3 REQUIRED)
add_test(NAME work.users_named_exist
  COMMAND ${TESSELLARY_PYTHON3} "${CMAKE_CURRENT_LIST_DIR}/check_named_suites.py"
          $<TARGET_FILE:tessellary_tests> "${work_users_filter}")
