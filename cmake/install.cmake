# Where `cmake --install` (and so `make install` and the Debian package) puts
# things. The program finds its disk from its own place, bin/../share/quorbelta/disk,
# so nothing here is compiled in and a copy under DESTDIR runs as it is.
#
# Everything is in the component "quorbelta": `make install` installs that
# component, so its list of files (install_manifest_quorbelta.txt, which
# `make uninstall` reads) is not the one that cpack writes.
include(GNUInstallDirs)

install(TARGETS quorbelta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT quorbelta)
install(DIRECTORY disk/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quorbelta/disk USE_SOURCE_PERMISSIONS
  COMPONENT quorbelta)
install(FILES doc/quorbelta.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT quorbelta)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT quorbelta)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorbelta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "quorbelta developers <quorbelta@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "start-up menu of the Vorlandt Quintabox cover disk, for the terminal")
set(CPACK_PACKAGE_DESCRIPTION "An 80x25 colour text-mode menu that installs the programs \
of a magazine's cover disk, shows their documents and hides the screen behind a screen saver. \
The sample disk, with a small command interpreter for Linux, comes with it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the binary links come from dpkg-shlibdeps; the sample disk
# is POSIX sh with iconv, tr and the coreutils, all of them essential.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
