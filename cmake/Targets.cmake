# A static library made of every source file under a folder, so new files need no CMake edit.
function(tessellary_library name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/${folder}/*.cpp" "${CMAKE_SOURCE_DIR}/${folder}/*.h")
  # A backend named foo_web.cpp takes the place of foo.cpp in the browser build and is left out
  # of every other build.
  foreach(source ${sources})
    if(source MATCHES "_web\\.cpp$")
      if(EMSCRIPTEN)
        string(REGEX REPLACE "_web\\.cpp$" ".cpp" replaced "${source}")
        list(REMOVE_ITEM sources "${replaced}")
      else()
        list(REMOVE_ITEM sources "${source}")
      endif()
    endif()
  endforeach()
  # A library whose folder holds only headers so far still needs one translation unit.
  set(anchor "${CMAKE_BINARY_DIR}/anchors/${name}.cpp")
  file(WRITE "${anchor}" "// Keeps ${name} a real library while its folder has no sources.\n")
  add_library(${name} STATIC ${sources} "${anchor}")
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_compile_options(${name} PRIVATE ${TESSELLARY_WARNINGS})
endfunction()
