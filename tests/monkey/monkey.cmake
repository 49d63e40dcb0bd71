# The random player's long run: 10,000 actions on a seed of its own (the test binary's own
# Monkey test runs 2,000 on another). Four to six minutes under the sanitizers.
add_test(NAME monkey.full COMMAND tessellary_tests --gtest_filter=Monkey.*)
set_tests_properties(monkey.full PROPERTIES
  LABELS "monkey;long"
  TIMEOUT 1800
  COST 500
  ENVIRONMENT "${TESSELLARY_TEST_ENV};SDL_VIDEODRIVER=offscreen;TESSELLARY_MONKEY_ACTIONS=10000;TESSELLARY_MONKEY_SEED=7919")
