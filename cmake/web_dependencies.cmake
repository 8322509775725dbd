# The browser build's libraries. Emscripten's CMake looks only inside its own system root, where the
# JSON library is not; the library is headers only, so the system's copy serves as it is. It gets an
# include folder of its own: adding the whole system include folder would mix the desktop's C
# library headers into the browser's.
find_path(SIDESTRIKE_JSON_HEADERS nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(WEB_JSON_ROOT ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${WEB_JSON_ROOT})
file(CREATE_LINK ${SIDESTRIKE_JSON_HEADERS}/nlohmann ${WEB_JSON_ROOT}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${WEB_JSON_ROOT})

# Errors are caught (a corrupt save or asset is reported, not fatal), so exceptions stay on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Clang 14 keeps the coroutine machinery in std::experimental and warns that it will move.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Scenes and commands register themselves from static objects, so archives are linked whole; CMake
# knows the flags for desktop linkers only. Emscripten's linker is LLVM's, which takes the same.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# The game's coroutines hand control from one to the next by tail call (so long chains of awaits
# do not grow the stack); WebAssembly has them as an extension every current browser runs.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

# The page is a download: its code is compiled for size. The link stays at the preset's -O2 (a
# size link would shrink the drawing that CMakeLists.txt builds for speed, and slow it by a tenth),
# so the size option is a compile option only.
add_compile_options(-Oz)
