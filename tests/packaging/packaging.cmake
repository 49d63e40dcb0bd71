# `cmake --install` into a temporary prefix, and the installed game run from there.
add_test(NAME packaging.install
  COMMAND "${CMAKE_CURRENT_LIST_DIR}/check_install.sh" "${CMAKE_COMMAND}" "${CMAKE_BINARY_DIR}")
set_tests_properties(packaging.install PROPERTIES
  ENVIRONMENT "${TESSELLARY_TEST_ENV}" TIMEOUT 120)

# scripts/play.sh installs the gallery's file chooser; the test suite's set leaves it out (66 MB
# that no test uses).
add_test(NAME packaging.play_installs_the_file_chooser
  COMMAND "${CMAKE_CURRENT_LIST_DIR}/check_play_packages.sh" "${CMAKE_SOURCE_DIR}")
