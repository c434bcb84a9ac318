# Helpers that keep the build free of per-file lists: every folder's sources are globbed, so
# adding a class is adding its two files.

function(velmora_glob out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  list(FILTER found EXCLUDE REGEX "/main\\.cpp$")
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A static library, or an interface target while a folder has no sources yet.
function(velmora_library name sources)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    set(VELMORA_LINK_KIND PUBLIC PARENT_SCOPE)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    set(VELMORA_LINK_KIND INTERFACE PARENT_SCOPE)
  endif()
endfunction()

function(velmora_warnings target)
  add_library(${target} INTERFACE)
  target_compile_options(${target} INTERFACE -Wall -Wextra -Wpedantic
                         -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} INTERFACE -Wshadow=local)
  endif()
  if(VELMORA_WERROR)
    target_compile_options(${target} INTERFACE -Werror)
  endif()
endfunction()
