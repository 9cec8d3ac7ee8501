# The installed game: `cmake --install` lays out a GNU tree (bin/plateful, share/plateful/ with the
# assets and the generated sounds, the icon in every hicolor size, the menu entry, the AppStream
# metainfo, the manual page and the Debian copyright), and CPack packs the same tree as a .deb
# (tools/package.sh). The program finds its assets relative to itself (PLATEFUL_INSTALLED_ASSETS), so
# the tree works under any prefix.
include(GNUInstallDirs)

set(PLATEFUL_APP_ID "org.plateful.Plateful" CACHE STRING "Reverse-DNS application id (desktop entry, icon, metainfo)")
set(PLATEFUL_HOMEPAGE "https://plateful.example.org" CACHE STRING "Where the game's site and its screenshots are served")
set(PLATEFUL_MAINTAINER "Plateful developers <maintainers@plateful.example.org>")

# ../share/plateful from bin/, whatever the prefix and the GNU folder names are.
file(RELATIVE_PATH PLATEFUL_INSTALLED_ASSETS ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/plateful)
target_compile_definitions(plateful PRIVATE PLATEFUL_INSTALLED_ASSETS="${PLATEFUL_INSTALLED_ASSETS}")

# The icon, drawn by our own script from the game's palette: the hicolor tree for the desktop, and the
# 128 px picture the window shows (Icon/plateful.png in the generated assets, beside the sounds).
set(PLATEFUL_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${PLATEFUL_ICON_DIR}/.generated
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/icon/make_icon.py
          --id ${PLATEFUL_APP_ID} --hicolor ${PLATEFUL_ICON_DIR}/hicolor --game ${PLATEFUL_GENERATED_DIR}
          --work ${PLATEFUL_ICON_DIR}/src
  COMMAND ${CMAKE_COMMAND} -E touch ${PLATEFUL_ICON_DIR}/.generated
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/icon/make_icon.py
  COMMENT "Drawing the application icon"
  VERBATIM)
add_custom_target(plateful_icons ALL DEPENDS ${PLATEFUL_ICON_DIR}/.generated)
add_dependencies(plateful plateful_icons)

# The menu entry, the metainfo, the manual page and the Debian files, with the id and version filled in.
set(PLATEFUL_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/plateful.desktop.in
               ${PLATEFUL_PACKAGING_OUT}/${PLATEFUL_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/plateful.metainfo.xml.in
               ${PLATEFUL_PACKAGING_OUT}/${PLATEFUL_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/plateful.6.in ${PLATEFUL_PACKAGING_OUT}/plateful.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/copyright ${PLATEFUL_PACKAGING_OUT}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/changelog ${PLATEFUL_PACKAGING_OUT}/changelog @ONLY)
# Debian wants the changelog and the manual page compressed, without a time stamp in the gzip header.
find_program(PLATEFUL_GZIP gzip REQUIRED)
foreach(doc changelog plateful.6)
  add_custom_command(
    OUTPUT ${PLATEFUL_PACKAGING_OUT}/${doc}.gz
    COMMAND ${PLATEFUL_GZIP} -9nkf ${PLATEFUL_PACKAGING_OUT}/${doc}
    DEPENDS ${PLATEFUL_PACKAGING_OUT}/${doc}
    VERBATIM)
  list(APPEND PLATEFUL_COMPRESSED_DOCS ${PLATEFUL_PACKAGING_OUT}/${doc}.gz)
endforeach()
add_custom_target(plateful_docs ALL DEPENDS ${PLATEFUL_COMPRESSED_DOCS})

install(TARGETS plateful RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/plateful)
install(DIRECTORY ${PLATEFUL_GENERATED_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/plateful
        PATTERN ".generated" EXCLUDE)
install(DIRECTORY ${PLATEFUL_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        PATTERN ".icon-src" EXCLUDE)
install(FILES ${PLATEFUL_PACKAGING_OUT}/${PLATEFUL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PLATEFUL_PACKAGING_OUT}/${PLATEFUL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PLATEFUL_PACKAGING_OUT}/plateful.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PLATEFUL_PACKAGING_OUT}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PLATEFUL_PACKAGING_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package (CPack's DEB generator): run by tools/package.sh.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "plateful")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Plateful developers")
set(CPACK_PACKAGE_CONTACT ${PLATEFUL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual puzzle game: sort fruits between plates")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PLATEFUL_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PLATEFUL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
# The fonts the game draws with (Latin text and the fruits' colour emoji); the CJK and Thai stand-ins
# only matter in those languages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-tlwg-loma-ttf")
# The long description; CPack puts the summary above it as the synopsis.
set(CPACK_PACKAGE_DESCRIPTION
    "Drag fruits one at a time from plate to plate. A plate that holds four\nfruits of one kind is packed into a box that rolls off the board and pays\ncoins; a truck refills the plates that run empty. Levels grow with every\nwin; props, a treasure chest and a leaderboard come along.")
include(CPack)
