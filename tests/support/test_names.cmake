# The names CTest shows for the tests stay plain words.
find_program(TESSELLARY_PYTHON3 NAMES python3 REQUIRED)
add_test(NAME tests.names_are_plain
  COMMAND ${TESSELLARY_PYTHON3} "${CMAKE_CURRENT_LIST_DIR}/check_test_names.py" "${CMAKE_BINARY_DIR}")
# The test command runs again only the tests whose one fault is the leak checker's tracer crashing.
add_test(NAME tests.tracer_crashes
  COMMAND ${TESSELLARY_PYTHON3} "${CMAKE_CURRENT_LIST_DIR}/tracer_crashes_test.py")
