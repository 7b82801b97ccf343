# The web build: the same game compiled by emscripten, with the browser host of src/host/web.
# Included from the top CMakeLists.txt when the toolchain is emscripten (`make web`); the
# native targets, tests and benchmarks are not made here.
#
# The painters of src/host/draw draw on the canvas contract there, which the browser host
# implements with Canvas 2D.
include("${CMAKE_SOURCE_DIR}/cmake/WebSqlite.cmake")

set(KG_WEB_OUT "${CMAKE_BINARY_DIR}/site")

# nlohmann's header-only library, without the rest of the system's include directory (whose C
# headers are not the web's).
find_path(KG_NLOHMANN_ROOT nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
if(NOT KG_NLOHMANN_ROOT)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev (make bootstrap)")
endif()
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/include")
file(CREATE_LINK "${KG_NLOHMANN_ROOT}/nlohmann" "${CMAKE_BINARY_DIR}/include/nlohmann" SYMBOLIC)

add_library(kg_web_options INTERFACE)
# The older library has coroutines only as std::experimental, which its compiler calls deprecated.
target_compile_options(kg_web_options INTERFACE -Wall -Wextra -Wno-unused-parameter
                       -Wno-deprecated-experimental-coroutine -fexceptions)
if(KG_WERROR)
  target_compile_options(kg_web_options INTERFACE -Werror)
endif()
target_include_directories(kg_web_options INTERFACE "${CMAKE_SOURCE_DIR}/src")
target_include_directories(kg_web_options SYSTEM INTERFACE "${CMAKE_BINARY_DIR}/include")
target_link_options(kg_web_options INTERFACE -fexceptions)

set(KG_EMBEDDED ${CMAKE_BINARY_DIR}/generated/EmbeddedTables.cpp)
file(GLOB KG_TABLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/tables/*.json)
add_custom_command(
  OUTPUT ${KG_EMBEDDED}
  COMMAND ${CMAKE_COMMAND} -DOUT=${KG_EMBEDDED} -DDIR=${CMAKE_SOURCE_DIR}/assets/tables
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedTables.cmake
  DEPENDS ${KG_TABLES} ${CMAKE_SOURCE_DIR}/cmake/EmbedTables.cmake
  COMMENT "Embedding balance tables")

# Every game folder, as the native libraries take them; only the hosts' files are chosen.
file(GLOB_RECURSE KG_WEB_GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/platform/*.cpp ${CMAKE_SOURCE_DIR}/src/frame/*.cpp
  ${CMAKE_SOURCE_DIR}/src/data/*.cpp ${CMAKE_SOURCE_DIR}/src/gym/*.cpp
  ${CMAKE_SOURCE_DIR}/src/clients/*.cpp ${CMAKE_SOURCE_DIR}/src/fight/*.cpp
  ${CMAKE_SOURCE_DIR}/src/story/*.cpp ${CMAKE_SOURCE_DIR}/src/ui/*.cpp
  ${CMAKE_SOURCE_DIR}/src/services/*.cpp ${CMAKE_SOURCE_DIR}/src/content/*.cpp)
file(GLOB KG_WEB_HOST_COMMON CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/host/*.cpp)
file(GLOB KG_WEB_HOST_OWN CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/host/web/*.cpp)
# The window host's painters (every *Painter.cpp: interface, world, figures, effects), its ad
# overlay and its sound synthesiser draw and sound only through the interfaces the web host
# provides; the rest of src/host/sdl is SDL's own.
file(GLOB KG_WEB_PAINTERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/host/draw/*Painter.cpp)
set(KG_WEB_SHARED_HOST ${KG_WEB_PAINTERS}
  ${CMAKE_SOURCE_DIR}/src/host/script/StateDump.cpp
  ${CMAKE_SOURCE_DIR}/src/host/script/DumpExtras.cpp
  ${CMAKE_SOURCE_DIR}/src/host/script/ScriptRunner.cpp
  ${CMAKE_SOURCE_DIR}/src/host/draw/AdOverlay.cpp
  ${CMAKE_SOURCE_DIR}/src/host/draw/Viewport.cpp
  ${CMAKE_SOURCE_DIR}/src/host/draw/SpriteLook.cpp
  ${CMAKE_SOURCE_DIR}/src/host/draw/Geometry.cpp
  ${CMAKE_SOURCE_DIR}/src/host/sdl/SoundSynth.cpp)

add_executable(knockout-gym-web ${KG_WEB_GAME_SOURCES} ${KG_EMBEDDED} ${KG_WEB_HOST_COMMON}
               ${KG_WEB_SHARED_HOST} ${KG_WEB_HOST_OWN})
target_link_libraries(knockout-gym-web PRIVATE kg_web_options kg_sqlite)
set_target_properties(knockout-gym-web PROPERTIES
  OUTPUT_NAME knockout-gym SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${KG_WEB_OUT}")
set(KG_WEB_LIBRARY "${CMAKE_SOURCE_DIR}/web/library.js")
set_property(TARGET knockout-gym-web APPEND PROPERTY LINK_DEPENDS "${KG_WEB_LIBRARY}")
target_link_options(knockout-gym-web PRIVATE
  --js-library "${KG_WEB_LIBRARY}" -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sEXIT_RUNTIME=0 -sINVOKE_RUN=0 -sMODULARIZE=1 -sEXPORT_NAME=KnockoutGym
  -sENVIRONMENT=web -sFILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','IDBFS','UTF8ToString','stringToUTF8','lengthBytesUTF8']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']")

# The page beside the script: its own files, the sprites, the font, and a list of the sprites so
# the page loads them all before the first frame.
file(GLOB KG_WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/site/*)
file(GLOB KG_WEB_SPRITES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites/*.svg)
file(GLOB KG_WEB_SOUNDS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/*.ogg)
file(GLOB KG_WEB_DISPLAY_FONTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/fonts/*)
set(KG_WEB_FONT_DIR /usr/share/fonts/truetype/dejavu)
add_custom_command(
  OUTPUT ${KG_WEB_OUT}/assets.stamp
  COMMAND ${CMAKE_COMMAND} -DOUT=${KG_WEB_OUT} -DSOURCE=${CMAKE_SOURCE_DIR}
          -DFONT_DIR=${KG_WEB_FONT_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
  DEPENDS ${KG_WEB_PAGE_FILES} ${KG_WEB_SPRITES} ${KG_WEB_SOUNDS} ${KG_WEB_DISPLAY_FONTS}
          ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
  COMMENT "Copying the page, sprites, sounds and fonts")
add_custom_target(knockout-gym-site ALL DEPENDS ${KG_WEB_OUT}/assets.stamp)
add_dependencies(knockout-gym-web knockout-gym-site)
