# Every C++ file the repository tracks is formatted with the repository's .clang-format.
find_program(CLANG_FORMAT clang-format)
if(CLANG_FORMAT AND EXISTS "${CMAKE_SOURCE_DIR}/.git")
  add_test(NAME style.clang_format
    COMMAND sh -c "git ls-files '*.cpp' '*.h' | xargs '${CLANG_FORMAT}' --dry-run --Werror"
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
endif()
