# The browser build's server, on its own: compressed copies made at build time, entity tags.
# (The browser road itself, tests/web/road.py, needs the browser build: scripts/test.sh runs it.)
find_program(TESSELLARY_PYTHON3 NAMES python3 REQUIRED)
add_test(NAME web.serve
  COMMAND ${TESSELLARY_PYTHON3} "${CMAKE_CURRENT_LIST_DIR}/serve_test.py")
set_tests_properties(web.serve PROPERTIES ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
