# Includes point one way: platform <- utilities <- scenes, and no scene reaches into another.
add_test(NAME layers.includes
  COMMAND python3 "${CMAKE_CURRENT_LIST_DIR}/check_layers.py" "${CMAKE_SOURCE_DIR}/src")
# A fixture tree with one include of each forbidden kind must be caught.
add_test(NAME layers.catches_wrong_way
  COMMAND python3 "${CMAKE_CURRENT_LIST_DIR}/check_layers.py" "${CMAKE_CURRENT_LIST_DIR}/fixture")
set_tests_properties(layers.catches_wrong_way PROPERTIES WILL_FAIL TRUE)
