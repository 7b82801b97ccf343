# The gallery tool: plays tools/gallery/*.txt in the headless game, writing docs/gallery/*.png
# (`make gallery`) or checking each pictured frame's layout (the `layout_check` test).
if(SDL2_FOUND)
  add_executable(kg_gallery tools/gallery/Gallery.cpp)
  target_link_libraries(kg_gallery PRIVATE kg_host SQLite::SQLite3)
  file(GLOB KG_GALLERY_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/gallery/*.txt)
  add_test(NAME layout_check
           COMMAND kg_gallery --check ${CMAKE_SOURCE_DIR}/tools/gallery/layout-rules
                   ${KG_GALLERY_SCRIPTS})
  set_tests_properties(layout_check PROPERTIES TIMEOUT 600)
endif()
