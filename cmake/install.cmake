# What `cmake --install` lays out (GNU directories, relocatable: the game finds its data from the
# binary's folder) and the Debian package CPack makes of it.
install(TARGETS bolimo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${BOLIMO_INSTALL_DATADIR}/data)
install(DIRECTORY ${BOLIMO_ASSET_DIR}/ DESTINATION ${BOLIMO_INSTALL_DATADIR}/assets
        PATTERN "*.stamp" EXCLUDE)

# Desktop integration: launcher, AppStream metainfo, icons drawn by the asset generator.
set(BOLIMO_APP_ID io.github.bolimo.BolimoNinja)
configure_file(${CMAKE_SOURCE_DIR}/dist/bolimo.desktop.in ${CMAKE_BINARY_DIR}/dist/${BOLIMO_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/bolimo.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/dist/${BOLIMO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${BOLIMO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${BOLIMO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN ITEMS 16 24 32 48 64 128 256 512)
  install(FILES ${BOLIMO_ASSET_DIR}/img/icono${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${BOLIMO_APP_ID}.png
          OPTIONAL)
endforeach()

# The manual page is the game's own --help, so the two never disagree.
set(BOLIMO_MAN ${CMAKE_BINARY_DIR}/dist/bolimo.6)
add_custom_command(
  OUTPUT ${BOLIMO_MAN}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/help2man.py $<TARGET_FILE:bolimo> ${BOLIMO_MAN}
  DEPENDS bolimo ${CMAKE_SOURCE_DIR}/scripts/help2man.py
  COMMENT "Writing the manual page from --help"
  VERBATIM)
add_custom_target(bolimo_man ALL DEPENDS ${BOLIMO_MAN})
install(FILES ${BOLIMO_MAN} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME bolimo)
set(CPACK_PACKAGE_VENDOR "Bolimo Ninja developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Bolimo Ninja developers <bolimo@localhost>")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "")
include(CPack)
