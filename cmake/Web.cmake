# The browser build (Emscripten): the libraries come from the prefix that scripts/web.sh builds
# from Debian's source packages; fonts, upper-casing, the data folder, the gallery and the frame
# loop come from the browser through the *_web.cpp backends.
set(TESSELLARY_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the web libraries")
list(APPEND CMAKE_PREFIX_PATH "${TESSELLARY_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${TESSELLARY_WEB_PREFIX}")

option(TESSELLARY_WEB_THREADS
  "Build for a page with shared memory (worker threads); off, the work runs on the main loop" ON)
# Every object of a page with shared memory is built for threads, and none of the other's is.
if(TESSELLARY_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
endif()
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Built for size: the download is what a phone waits for, and the frame is bound by drawing.
add_compile_options(-Oz)
# libc++ 13 keeps coroutines under std::experimental (web/compat/coroutine makes them std's).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/cxx20_compat.h>")

# Emscripten carries a package file of its own for SDL2 that asks for its download-only port: the
# packages built from Debian's sources are named by their folders.
foreach(package SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  set(${package}_DIR "${TESSELLARY_WEB_PREFIX}/lib/cmake/${package}" CACHE PATH "" FORCE)
endforeach()
find_package(SDL2 CONFIG REQUIRED)
find_package(JPEG REQUIRED)
# SDL_image decodes PNG with its built-in stb_image here, yet its package file asks for libpng
# whenever PNG is on: an empty target answers it.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(Freetype REQUIRED)
find_package(ZLIB REQUIRED)
find_library(SPNG_LIBRARY NAMES spng_static spng REQUIRED)
find_path(SPNG_INCLUDE_DIR spng.h REQUIRED)
find_path(NLOHMANN_JSON_INCLUDE_DIR nlohmann/json.hpp REQUIRED)

add_library(tessellary_web_libraries INTERFACE)
target_link_libraries(tessellary_web_libraries INTERFACE
  SDL2::SDL2-static SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static
  SDL2_mixer::SDL2_mixer-static ${SPNG_LIBRARY} JPEG::JPEG ZLIB::ZLIB Freetype::Freetype)
target_include_directories(tessellary_web_libraries SYSTEM INTERFACE
  "${SPNG_INCLUDE_DIR}" "${NLOHMANN_JSON_INCLUDE_DIR}" "${CMAKE_SOURCE_DIR}/web/compat")
target_compile_definitions(tessellary_web_libraries INTERFACE SPNG_STATIC)
