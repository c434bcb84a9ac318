# The browser build (Debian's Emscripten). Included by the top CMakeLists instead of the host
# library search.
#
# Header-only libraries come from their own folders on the host, never /usr/include as a
# whole (its C library headers would shadow Emscripten's): nlohmann-json through a folder of
# our own that holds only a link to it, stb directly.
set(VELMORA_TESTS OFF CACHE BOOL "" FORCE)
set(VELMORA_BENCH OFF CACHE BOOL "" FORCE)
set(VELMORA_TOOLS OFF CACHE BOOL "" FORCE)
set(VELMORA_SDL OFF CACHE BOOL "" FORCE)

set(VELMORA_HOST_INCLUDE /usr/include CACHE PATH "Where the host's header-only libraries live")
if(NOT EXISTS ${VELMORA_HOST_INCLUDE}/nlohmann/json.hpp)
  message(FATAL_ERROR "nlohmann-json not found under ${VELMORA_HOST_INCLUDE} (nlohmann-json3-dev)")
endif()
set(VELMORA_STB_DIR ${VELMORA_HOST_INCLUDE}/stb)
if(NOT EXISTS ${VELMORA_STB_DIR}/stb_truetype.h)
  message(FATAL_ERROR "stb not found in ${VELMORA_STB_DIR} (libstb-dev)")
endif()
set(web_json_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${web_json_include})
file(CREATE_LINK ${VELMORA_HOST_INCLUDE}/nlohmann ${web_json_include}/nlohmann SYMBOLIC)
add_library(velmora_web_json INTERFACE)
target_include_directories(velmora_web_json SYSTEM INTERFACE ${web_json_include})
add_library(nlohmann_json::nlohmann_json ALIAS velmora_web_json)

# The game reads its files from the page's packed data, mounted at the root.
set(VELMORA_ASSETS_DIR /assets)
set(VELMORA_HOST_LIBRARIES)

# The level loader reports a bad file by catching what its reader throws: keep exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The coroutine types come from <experimental/coroutine> here (platform/sequence/Coroutine.h);
# clang 14 warns about every use of them.
add_compile_options(-Wno-deprecated-experimental-coroutine)
