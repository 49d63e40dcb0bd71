# Interoperability of the save file with Mono's BinaryFormatter, in both directions, and the
# save tool's commands. Mono is required: CI installs it (scripts/packages/persistence.txt).
set(interop_source "${CMAKE_CURRENT_LIST_DIR}")
set(interop_work "${CMAKE_CURRENT_BINARY_DIR}/interop")
file(MAKE_DIRECTORY "${interop_work}")

add_executable(tessellary_interop "${interop_source}/programs/interop_main.cpp"
                                  "${interop_source}/interop_cases.cpp")
target_include_directories(tessellary_interop PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
target_link_libraries(tessellary_interop PRIVATE tessellary_core)
target_compile_options(tessellary_interop PRIVATE ${TESSELLARY_WARNINGS})

find_program(TESSELLARY_MCS mcs)
find_program(TESSELLARY_MONO mono)
if(NOT TESSELLARY_MCS OR NOT TESSELLARY_MONO)
  # Fails on purpose: a machine without Mono cannot show that the save file interoperates.
  add_test(NAME interop.mono
           COMMAND bash -c "echo 'mcs and mono are missing: install mono-mcs and mono-runtime (scripts/install-deps.sh test)' >&2; exit 1")
  return()
endif()

set(interop_exe "${interop_work}/Tessellary.exe")
add_test(NAME interop.compile
         COMMAND "${TESSELLARY_MCS}" -nologo -warnaserror -out:${interop_exe}
                 "${interop_source}/SaveInterop.cs")
set_tests_properties(interop.compile PROPERTIES FIXTURES_SETUP interop_mono)

function(interop_test step case)
  add_test(NAME interop.${step}.${case}
           COMMAND bash "${interop_source}/run.sh" ${step} ${case} "${interop_work}"
                   "${TESSELLARY_MONO}" "${interop_exe}" $<TARGET_FILE:tessellary_interop>
                   $<TARGET_FILE:tessellary-save> "${interop_source}/picture.png")
  set_tests_properties(interop.${step}.${case} PROPERTIES FIXTURES_REQUIRED interop_mono
                       ENVIRONMENT "${TESSELLARY_TEST_ENV}")
endfunction()

foreach(case blank first-start full spare unicode large)
  interop_test(mono-to-game ${case})
  interop_test(game-to-mono ${case})
endforeach()
# "spare" is left out: Mono's list remembers its removals in _version, the game's does not.
foreach(case blank first-start full unicode large)
  interop_test(same-bytes ${case})
endforeach()
interop_test(round-trip large)
interop_test(dump full)
interop_test(dump spare)
interop_test(other-root root)
interop_test(tool full)
# Two records with one identity, the later one current, through a run of the play scene.
add_test(NAME interop.play.shared-guid
         COMMAND bash "${interop_source}/run.sh" play shared-guid "${interop_work}"
                 "${TESSELLARY_MONO}" "${interop_exe}" $<TARGET_FILE:tessellary_interop>
                 $<TARGET_FILE:tessellary-save> "${interop_source}/picture.png"
                 $<TARGET_FILE:tessellary>)
set_tests_properties(interop.play.shared-guid PROPERTIES FIXTURES_REQUIRED interop_mono
                     ENVIRONMENT "${TESSELLARY_TEST_ENV}")
# Mono's file of the three larger sizes continued in the play scene with autoplay.
add_test(NAME interop.continue.large
         COMMAND bash "${interop_source}/run.sh" continue large "${interop_work}"
                 "${TESSELLARY_MONO}" "${interop_exe}" $<TARGET_FILE:tessellary_interop>
                 $<TARGET_FILE:tessellary-save> "${interop_source}/picture.png"
                 $<TARGET_FILE:tessellary>)
set_tests_properties(interop.continue.large PROPERTIES FIXTURES_REQUIRED interop_mono
                     ENVIRONMENT "${TESSELLARY_TEST_ENV}")
# Mono's file continued with turning pieces, whose turns live beside the save.
add_test(NAME interop.turned.full
         COMMAND bash "${interop_source}/run.sh" turned full "${interop_work}"
                 "${TESSELLARY_MONO}" "${interop_exe}" $<TARGET_FILE:tessellary_interop>
                 $<TARGET_FILE:tessellary-save> "${interop_source}/picture.png"
                 $<TARGET_FILE:tessellary>)
set_tests_properties(interop.turned.full PROPERTIES FIXTURES_REQUIRED interop_mono
                     ENVIRONMENT "${TESSELLARY_TEST_ENV}")
