# The page: the game compiled to WebAssembly, its assets packed beside it, and an HTML shell with
# the canvas and a loading bar. Written to build-web/ (the server's folder, tools/serve-web).
set(WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/backends/web)
set(WEB_PAGE_DIR ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "where the page is written")
add_executable(sidestrike ${CMAKE_SOURCE_DIR}/src/main_web.cpp)
target_link_libraries(sidestrike PRIVATE sidestrike_game_all)
set_target_properties(sidestrike PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${WEB_PAGE_DIR})
target_link_options(sidestrike PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free]
  -lidbfs.js
  --js-library ${WEB_DIR}/sidestrike_web.js
  --shell-file ${WEB_DIR}/shell.html
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
set_property(TARGET sidestrike APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/sidestrike_web.js ${WEB_DIR}/shell.html)
