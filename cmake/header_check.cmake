# Every header of src/ compiled on its own, in a file that includes nothing else, so a header that
# compiles only after another (or after the precompiled header) fails here. Engine headers see the
# engine's include root only, as engine sources do; the page's headers need emscripten and are left
# to the web build.
file(GLOB_RECURSE CHECKED_HEADERS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/*.h)
list(FILTER CHECKED_HEADERS EXCLUDE REGEX "^platform/backends/web/")
if(NOT SIDESTRIKE_BUILD_SDL)
  list(FILTER CHECKED_HEADERS EXCLUDE REGEX "^platform/backends/sdl/")
endif()
set(ENGINE_HEADER_UNITS)
set(GAME_HEADER_UNITS)
foreach(header ${CHECKED_HEADERS})
  set(unit ${CMAKE_BINARY_DIR}/header-check/${header}.cpp)
  # Written only when missing or different, so a new configure does not rebuild every unit.
  file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n")
  if(header MATCHES "^platform/")
    list(APPEND ENGINE_HEADER_UNITS ${unit})
  else()
    list(APPEND GAME_HEADER_UNITS ${unit})
  endif()
endforeach()

add_library(sidestrike_engine_header_check OBJECT ${ENGINE_HEADER_UNITS})
target_include_directories(sidestrike_engine_header_check PRIVATE $<TARGET_PROPERTY:sidestrike_engine,INCLUDE_DIRECTORIES>)
target_compile_definitions(sidestrike_engine_header_check PRIVATE $<TARGET_PROPERTY:sidestrike_engine,COMPILE_DEFINITIONS>)
target_link_libraries(sidestrike_engine_header_check PRIVATE nlohmann_json::nlohmann_json)
if(SIDESTRIKE_BUILD_SDL)
  target_link_libraries(sidestrike_engine_header_check PRIVATE PkgConfig::SDL2)
endif()

add_library(sidestrike_game_header_check OBJECT ${GAME_HEADER_UNITS})
# The game library for its include root (src/) and what it builds with.
target_link_libraries(sidestrike_game_header_check PRIVATE sidestrike_game)

add_custom_target(header_check)
add_dependencies(header_check sidestrike_engine_header_check sidestrike_game_header_check)
