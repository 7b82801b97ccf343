# `make install` and `make package`: the game, the assets it reads at run time, a desktop entry
# and an icon, in the places a Linux desktop looks (GNU directories under the prefix).
include(GNUInstallDirs)

set(KG_INSTALL_ASSETS ${CMAKE_INSTALL_DATADIR}/knockout-gym/assets)
install(TARGETS knockout-gym RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The balance tables are compiled into the binary; only sprites, sounds and fonts are read.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${KG_INSTALL_ASSETS}
        PATTERN tables EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/dist/knockout-gym.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/knockout-gym)
# The entry names the binary by its full path, written when installing, so a game installed
# under a prefix outside PATH (a home folder) still starts from the menu.
install(CODE "
  set(KG_BIN \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/knockout-gym\")
  configure_file(${CMAKE_SOURCE_DIR}/dist/knockout-gym.desktop.in
                 ${CMAKE_BINARY_DIR}/install/knockout-gym.desktop @ONLY)
  file(INSTALL ${CMAKE_BINARY_DIR}/install/knockout-gym.desktop
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")")

# The prefix chosen at configure time, for a game copied without its folder layout; the search
# first looks relative to the binary, so `cmake --install --prefix` elsewhere needs nothing else.
if(TARGET kg_host AND SDL2_FOUND)
  target_compile_definitions(kg_host PRIVATE
    KG_INSTALLED_ASSET_DIR="${CMAKE_INSTALL_FULL_DATADIR}/knockout-gym/assets")
endif()

set(CPACK_PACKAGE_NAME knockout-gym)
set(CPACK_PACKAGE_VENDOR "Knockout Gym")
set(CPACK_PACKAGE_CONTACT "Knockout Gym developers <knockout-gym@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Idle gym trainer with short kickboxing matches")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "A portrait game: a trainer works out on his own, every repetition pays money and "
       "experience for upgrades and exercises, and clients fight tournaments of tap-driven "
       "matches.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The play tree keeps its debugging symbols for developers; a player's package has none.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the binary links, found by dpkg-shlibdeps; the fonts are read from their Debian
# folder at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
