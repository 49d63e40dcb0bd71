# `cmake --install` into a temporary prefix, and the installed game run from there.
add_test(NAME packaging.install
  COMMAND "${CMAKE_CURRENT_LIST_DIR}/check_install.sh" "${CMAKE_COMMAND}" "${CMAKE_BINARY_DIR}")
set_tests_properties(packaging.install PROPERTIES
  ENVIRONMENT "${TESSELLARY_TEST_ENV}" TIMEOUT 120)
