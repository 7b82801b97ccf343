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

# The flags every library of the game is compiled with (the native build's kg_options). The
# older library has coroutines only as std::experimental, which its compiler calls deprecated.
add_library(kg_options INTERFACE)
target_compile_options(kg_options INTERFACE -Wall -Wextra -Wno-unused-parameter
                       -Wno-deprecated-experimental-coroutine -fexceptions)
if(KG_WERROR)
  target_compile_options(kg_options INTERFACE -Werror)
endif()
target_link_options(kg_options INTERFACE -fexceptions)
# The engine's SQLite and JSON under the names the native build finds them by.
add_library(SQLite::SQLite3 ALIAS kg_sqlite)
add_library(kg_web_json INTERFACE)
target_include_directories(kg_web_json SYSTEM INTERFACE "${CMAKE_BINARY_DIR}/include")
add_library(nlohmann_json::nlohmann_json ALIAS kg_web_json)

# The same per-folder libraries as the native build (src/CMakeLists.txt), each against its own
# include root, and the browser's host on top of them.
add_subdirectory("${CMAKE_SOURCE_DIR}/src" "${CMAKE_BINARY_DIR}/src")
file(GLOB KG_WEB_HOST CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/host/web/*.cpp)
# The window host's sound synthesiser makes the browser's sounds too.
add_executable(knockout-gym-web ${KG_WEB_HOST} ${CMAKE_SOURCE_DIR}/src/host/sdl/SoundSynth.cpp)
target_link_libraries(knockout-gym-web PRIVATE kg_host_script kg_host_draw kg_host_common kg_game
                      kg_options)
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
