# The page's program: tessellary.js, .wasm, .worker.js and tessellary.data (the assets and the
# Latin faces). The CJK face is a separate file the page fetches only when it is needed.
add_executable(tessellary src/app/main_web.cpp web/compat/missing_libc.cpp)
target_link_libraries(tessellary PRIVATE tessellary_core)
# EM_ASM blocks name their arguments $0, $1...
target_compile_options(tessellary PRIVATE ${TESSELLARY_WARNINGS}
  -Wno-dollar-in-identifier-extension)
set_target_properties(tessellary PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/library_tessellary.js")

set(TESSELLARY_WEB_ASSETS "${CMAKE_BINARY_DIR}/web_assets" CACHE PATH
  "The assets folder as packed for the page (scripts/web.sh makes it)")
set(TESSELLARY_WEB_FONTS "${CMAKE_BINARY_DIR}/web_fonts" CACHE PATH
  "The Latin faces packed with the page")
target_link_options(tessellary PRIVATE
  -fexceptions -sDISABLE_EXCEPTION_CATCHING=0 -Oz
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456 -sMAXIMUM_MEMORY=2147483648
  -sTOTAL_STACK=1048576
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sMODULARIZE=0 -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=dynCall,ccall,UTF8ToString,FS,IDBFS,addRunDependency,removeRunDependency -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library_tessellary.js"
  "SHELL:--preload-file ${TESSELLARY_WEB_ASSETS}@/assets"
  "SHELL:--preload-file ${TESSELLARY_WEB_FONTS}@/fonts")
if(TESSELLARY_WEB_THREADS)
  # Workers made before the game starts, one for each thread it can run at once (the work
  # service's pool) and one to spare: a thread asked for beyond them would wait for a worker to
  # load, which needs the main loop to yield. The game starts without waiting for them to load
  # the code: a thread started meanwhile begins once its worker has, and work the main loop waits
  # for runs there (the pool's Finish takes up a job no worker has begun).
  target_link_options(tessellary PRIVATE -sPTHREAD_POOL_SIZE=4 -sPTHREAD_POOL_SIZE_STRICT=0
    -sPTHREAD_POOL_DELAY_LOAD=1)
endif()
