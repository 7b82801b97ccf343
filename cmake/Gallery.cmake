# The gallery tool: plays tools/gallery/*.txt in the headless game, writing docs/gallery/*.png
# (`make gallery`), checking each pictured frame's layout (the `layout_check` test) or comparing
# each with the committed picture (the `gallery_pictures` test).
if(SDL2_FOUND)
  add_executable(kg_gallery tools/gallery/Gallery.cpp tools/gallery/CharacterSheet.cpp
                            tools/gallery/PictureCompare.cpp)
  target_include_directories(kg_gallery PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(kg_gallery PRIVATE kg_host SQLite::SQLite3)
  file(GLOB KG_GALLERY_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/gallery/*.txt)
  add_test(NAME layout_check
           COMMAND kg_gallery --check ${CMAKE_SOURCE_DIR}/tools/gallery/layout-rules
                   ${KG_GALLERY_SCRIPTS})
  set_tests_properties(layout_check PROPERTIES TIMEOUT 600)
  # The gallery as a test: every session's pictures and the character sheet drawn again and
  # compared with the committed ones in docs/gallery; the changed ones are named and their
  # difference pictures left in gallery-diff/ of the build.
  add_test(NAME gallery_pictures
           COMMAND kg_gallery --compare ${CMAKE_SOURCE_DIR}/docs/gallery --diff
                   ${CMAKE_BINARY_DIR}/gallery-diff ${KG_GALLERY_SCRIPTS})
  set_tests_properties(gallery_pictures PROPERTIES TIMEOUT 600)
endif()
