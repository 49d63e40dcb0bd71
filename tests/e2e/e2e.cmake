# The player's roads in a real window: the game under Xvfb, driven by real X pointer input
# (xdotool) through the map of its screen that it writes when asked. Each road has an X server
# of its own (x_server.sh), and CTest runs as many at once as it has x_servers
# (tests/CMakeLists.txt). A road reports and ends its game within its budget, a minute before
# the test's timeout. `ctest -LE long` leaves the roads out.
find_program(TESSELLARY_PYTHON3 NAMES python3 REQUIRED)
set(e2e_dir "${CMAKE_CURRENT_LIST_DIR}")
set(e2e_work "${CMAKE_BINARY_DIR}/test-data/e2e")

foreach(road preset photo zoom window no_drag turns large)
  add_test(NAME e2e.road_${road}
    COMMAND ${TESSELLARY_X_SERVER}
            ${TESSELLARY_PYTHON3} "${e2e_dir}/road_${road}.py"
            --game $<TARGET_FILE:tessellary> --save-tool $<TARGET_FILE:tessellary-save>
            --work "${e2e_work}/${road}" --budget 840)
  set_tests_properties(e2e.road_${road} PROPERTIES
    TIMEOUT 900 LABELS "e2e;long"
    ENVIRONMENT "${TESSELLARY_TEST_ENV};PYTHONDONTWRITEBYTECODE=1")
  tessellary_real_window_test(e2e.road_${road})
endforeach()
# The longest road starts first.
set_tests_properties(e2e.road_zoom PROPERTIES COST 1100)
# Killed where a player expects nothing lost; every save file a kill leaves is also read by
# Mono's BinaryFormatter (the interop tests compile its program first).
set(kill_formatter "")
find_program(TESSELLARY_MONO mono)
find_program(TESSELLARY_MCS mcs)
if(TESSELLARY_MONO AND TESSELLARY_MCS)
  set(kill_formatter --mono "${TESSELLARY_MONO}" --interop "${CMAKE_BINARY_DIR}/tests/interop/Tessellary.exe")
endif()
add_test(NAME e2e.road_kill
  COMMAND ${TESSELLARY_X_SERVER}
          ${TESSELLARY_PYTHON3} "${e2e_dir}/road_kill.py"
          --game $<TARGET_FILE:tessellary> --save-tool $<TARGET_FILE:tessellary-save>
          --work "${e2e_work}/kill" --budget 840 ${kill_formatter})
set_tests_properties(e2e.road_kill PROPERTIES
  TIMEOUT 900 LABELS "e2e;long"
  ENVIRONMENT "${TESSELLARY_TEST_ENV};PYTHONDONTWRITEBYTECODE=1")
tessellary_real_window_test(e2e.road_kill)
if(kill_formatter)
  set_tests_properties(e2e.road_kill PROPERTIES FIXTURES_REQUIRED interop_mono)
endif()

# The window road is a quick one: not among the long ones.
set_tests_properties(e2e.road_window PROPERTIES LABELS "e2e")

# The driver itself ends its games on every way out (no X server: the games are stand-ins).
add_test(NAME e2e.driver_ends_its_games
  COMMAND ${TESSELLARY_PYTHON3} "${e2e_dir}/driver_test.py")
set_tests_properties(e2e.driver_ends_its_games PROPERTIES
  TIMEOUT 120 ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1")
