# Every Python file the repository tracks compiles (a C++ formatter run over one breaks it).
find_program(TESSELLARY_PYTHON3 NAMES python3 REQUIRED)
if(EXISTS "${CMAKE_SOURCE_DIR}/.git")
  add_test(NAME style.python_compiles
    COMMAND sh -c "git ls-files '*.py' | xargs '${TESSELLARY_PYTHON3}' -c \
'import ast, sys; [ast.parse(open(f, encoding=\"utf-8\").read(), f) for f in sys.argv[1:]]'"
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
endif()
