# One static library per source folder, in the order of src/layers.txt. Each library compiles
# against an include root of its own (build/layers/<folder>/) that holds links to its own folder
# and to the folders below it, and nothing else: an include of a peer or of a folder above is
# "No such file" at compile time. Its link dependencies are PRIVATE, in the same order.
#
# Nothing here is native-only: the engine's SQLite and JSON libraries, SDL and the tests are
# attached by the caller, so another toolchain can make the same libraries.

set(KG_LAYERS_FILE "${CMAKE_SOURCE_DIR}/src/layers.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${KG_LAYERS_FILE}")

# KG_LAYER_<folder>: the folder's line in src/layers.txt (0 the lowest); KG_LAYER_FOLDERS: all
# folders, lowest first.
set(KG_LAYER_FOLDERS)
set(_kg_line 0)
file(STRINGS "${KG_LAYERS_FILE}" _kg_lines)
foreach(_kg_text IN LISTS _kg_lines)
  string(REGEX REPLACE "#.*" "" _kg_text "${_kg_text}")
  string(STRIP "${_kg_text}" _kg_text)
  if(_kg_text STREQUAL "")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" _kg_names "${_kg_text}")
  foreach(_kg_name IN LISTS _kg_names)
    if(NOT IS_DIRECTORY "${CMAKE_SOURCE_DIR}/src/${_kg_name}")
      message(FATAL_ERROR "src/layers.txt names '${_kg_name}', but src/${_kg_name}/ does not exist")
    endif()
    set(KG_LAYER_${_kg_name} ${_kg_line})
    list(APPEND KG_LAYER_FOLDERS ${_kg_name})
  endforeach()
  math(EXPR _kg_line "${_kg_line} + 1")
endforeach()

# The folders `folder` may include besides itself: every folder on a lower line.
function(kg_layers_below folder out)
  set(below)
  foreach(other IN LISTS KG_LAYER_FOLDERS)
    if(KG_LAYER_${other} LESS KG_LAYER_${folder})
      list(APPEND below ${other})
    endif()
  endforeach()
  set(${out} ${below} PARENT_SCOPE)
endfunction()

# The include root of `folder`: links to itself and to the folders below it. Made afresh at
# every configure, so a folder taken out of the order loses its link.
function(kg_layer_view folder out)
  set(view "${CMAKE_BINARY_DIR}/layers/${folder}")
  file(REMOVE_RECURSE "${view}")
  file(MAKE_DIRECTORY "${view}")
  kg_layers_below(${folder} below)
  foreach(name IN LISTS below folder)
    # A room (platform/scene) is linked inside its folder's directory of the view.
    get_filename_component(parent "${view}/${name}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${name}" "${view}/${name}" SYMBOLIC)
  endforeach()
  set(${out} "${view}" PARENT_SCOPE)
endfunction()

# The library of a folder of the order: kg_<folder>, a room's slash as an underscore
# (platform/scene gives kg_platform_scene).
function(kg_layer_target folder out)
  string(REPLACE "/" "_" name "kg_${folder}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# kg_layer_library(folder [SOURCES extra...] [RECURSE]): the library kg_<folder> of
# src/<folder>/*.cpp (and sub-folders with RECURSE), linked PRIVATE to every lower folder's
# library that exists when it is defined; so define them lowest first.
function(kg_layer_library folder)
  cmake_parse_arguments(ARG "RECURSE" "" "SOURCES" ${ARGN})
  if(NOT DEFINED KG_LAYER_${folder})
    message(FATAL_ERROR "kg_layer_library(${folder}): give src/${folder} a line in src/layers.txt")
  endif()
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp")
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp")
  endif()
  kg_layer_target(${folder} target)
  add_library(${target} STATIC ${sources} ${ARG_SOURCES})
  kg_layer_view(${folder} view)
  target_include_directories(${target} PRIVATE "${view}")
  target_link_libraries(${target} PRIVATE kg_options)
  kg_layers_below(${folder} below)
  foreach(name IN LISTS below)
    kg_layer_target(${name} lower)
    if(TARGET ${lower})
      target_link_libraries(${target} PRIVATE ${lower})
    endif()
  endforeach()
endfunction()
