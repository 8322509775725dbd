# The page: the game compiled to WebAssembly, its assets packed beside it, and an HTML page with
# the canvas and a loading bar. Written to build-web/ (the folder tools/web/serve.mjs serves).
set(WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/backends/web)
set(WEB_PAGE_DIR ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "where the page is written")
# The assets as the page packs them (tools/web/pack-assets): records without their whitespace, the
# folder's notes and generator scripts left out.
file(GLOB_RECURSE WEB_ASSET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(WEB_ASSETS ${CMAKE_BINARY_DIR}/page-assets)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${WEB_ASSETS}.stamp
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/web/pack-assets ${CMAKE_SOURCE_DIR}/assets ${WEB_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E touch ${WEB_ASSETS}.stamp
  DEPENDS ${WEB_ASSET_SOURCES} ${CMAKE_SOURCE_DIR}/tools/web/pack-assets
  COMMENT "Packing the page's assets")
add_custom_target(page_assets DEPENDS ${WEB_ASSETS}.stamp)
add_executable(sidestrike ${CMAKE_SOURCE_DIR}/src/main_web.cpp)
add_dependencies(sidestrike page_assets)
target_link_libraries(sidestrike PRIVATE sidestrike_game_all)
set_target_properties(sidestrike PROPERTIES OUTPUT_NAME index SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${WEB_PAGE_DIR})
target_link_options(sidestrike PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=0
  # The smaller of emscripten's allocators: the frames allocate little, so its speed does not show.
  -sMALLOC=emmalloc
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
  -sEXPORTED_RUNTIME_METHODS=[FS]
  -lidbfs.js
  --js-library ${WEB_DIR}/sidestrike_web.js
  "SHELL:--preload-file ${WEB_ASSETS}@/assets")
set(WEB_ICONS ${WEB_DIR}/icons/icon-192.png ${WEB_DIR}/icons/icon-512.png ${WEB_DIR}/icons/icon-maskable-512.png)
set_property(TARGET sidestrike APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/sidestrike_web.js ${WEB_DIR}/index.html
  ${WEB_DIR}/manifest.webmanifest ${WEB_DIR}/service_worker.js ${WEB_ICONS} ${WEB_ASSETS}.stamp
  ${CMAKE_SOURCE_DIR}/tools/web/stamp-page)
# The page itself is written by hand (emscripten's own HTML step would minify it with a tool this
# emscripten calls wrongly): it loads index.js, which fetches the rest.
add_custom_command(TARGET sidestrike POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_DIR}/index.html ${WEB_PAGE_DIR}/index.html)
# The link optimises at -O2 (a size link would rebuild the drawing for size); the finished program
# is then shrunk once more by binaryen's size passes, which leave the drawing's compiled loops as
# they are and take a thirtieth off the download.
find_program(WASM_OPT wasm-opt REQUIRED)
add_custom_command(TARGET sidestrike POST_BUILD
  COMMAND ${WASM_OPT} -Oz --converge --low-memory-unused --zero-filled-memory
          --enable-tail-call --enable-mutable-globals ${WEB_PAGE_DIR}/index.wasm -o ${WEB_PAGE_DIR}/index.wasm)
# Installable and offline: the manifest and icons beside the page, then the page stamped with its
# version and the service worker written for it (tools/web/stamp-page), once every file is final.
add_custom_command(TARGET sidestrike POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_DIR}/manifest.webmanifest ${WEB_ICONS} ${WEB_PAGE_DIR}/
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/web/stamp-page ${WEB_PAGE_DIR} ${WEB_DIR}/service_worker.js)
