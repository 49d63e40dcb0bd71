# A real window under Xvfb that presents only what changed: the X server's pixels are the frame
# drawn (about 2 s, most of it the X server's start).
if(NOT EMSCRIPTEN)
  find_package(X11 REQUIRED)
  add_executable(region_present_check
    "${CMAKE_CURRENT_LIST_DIR}/programs/region_present_check.cpp")
  target_link_libraries(region_present_check PRIVATE tessellary_platform X11::X11)
  target_compile_options(region_present_check PRIVATE ${TESSELLARY_WARNINGS})
  add_test(NAME render.window_presents_regions
    COMMAND flock -o /tmp/tessellary-xvfb.lock xvfb-run -a -s "-screen 0 640x480x24"
            $<TARGET_FILE:region_present_check>)
  set_tests_properties(render.window_presents_regions PROPERTIES RUN_SERIAL TRUE
    SKIP_RETURN_CODE 77 ENVIRONMENT "${TESSELLARY_TEST_ENV}")
endif()
