# The names CTest shows for the tests stay plain words.
find_program(TESSELLARY_PYTHON3 NAMES python3 REQUIRED)
add_test(NAME tests.names_are_plain
  COMMAND ${TESSELLARY_PYTHON3} "${CMAKE_CURRENT_LIST_DIR}/check_test_names.py" "${CMAKE_BINARY_DIR}")
