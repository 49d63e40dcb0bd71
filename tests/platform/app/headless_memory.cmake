# A long headless run holds no more memory than a short one.
add_test(NAME app.headless_memory_flat
  COMMAND python3 "${CMAKE_CURRENT_LIST_DIR}/headless_memory.py" $<TARGET_FILE:tessellary>
          "${CMAKE_BINARY_DIR}/test-data/app/headless_memory")
set_tests_properties(app.headless_memory_flat PROPERTIES ENVIRONMENT "${TESSELLARY_TEST_ENV}"
  TIMEOUT 300)
