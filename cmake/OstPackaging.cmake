# Installation (cmake --install) and the Debian package (cpack -G DEB from the build folder).
# The game, its tools and its content go to the usual places: bin/ and share/teleport-runner/content.
foreach(app teleport-runner teleport-tool level-editor)
  if(TARGET ${app})
    install(TARGETS ${app} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${OST_INSTALL_CONTENT_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME teleport-runner)
set(CPACK_PACKAGE_VENDOR "Ostwick")
set(CPACK_PACKAGE_CONTACT "Ostwick <games@ostwick.invalid>")
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade runner for touch screens: charge, teleport ahead, shatter what is between")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The shared libraries the executables link (SDL2, Bullet, epoxy, fmt, ...) are found by dpkg-shlibdeps; the
# packages below are what epoxy opens at run time (the GL and EGL drivers) without the executables linking them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libgl1, libegl-mesa0, libgl1-mesa-dri, libgbm1")
include(CPack)
