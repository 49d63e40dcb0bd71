# Includes point one way: platform <- utilities <- scenes, no scene reaches into another, and the
# folders inside platform/ and utilities/ keep the order the check's tables give.
add_test(NAME layers.includes
  COMMAND python3 "${CMAKE_CURRENT_LIST_DIR}/check_layers.py" "${CMAKE_SOURCE_DIR}/src")
# A fixture tree whose every file holds one wrong include of a kind: each must be caught.
add_test(NAME layers.catches_wrong_way
  COMMAND python3 "${CMAKE_CURRENT_LIST_DIR}/check_layers.py" --every-file-faults
    "${CMAKE_CURRENT_LIST_DIR}/fixture")
