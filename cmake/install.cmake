# Where `cmake --install` (and so `make install` and the Debian package) puts
# things. The program finds its disk from its own place, bin/../share/quorbelta/disk,
# so nothing here is compiled in and a copy under DESTDIR runs as it is.
#
# Everything is in the component "quorbelta", which `make install` installs
# (cmake/install_into.cmake).
include(GNUInstallDirs)

# The man page and the changelog go compressed, as Debian wants them: gzip -n
# keeps the name and time out, so the same sources give the same bytes.
set(QUORBELTA_MAN_PAGE ${CMAKE_BINARY_DIR}/quorbelta.1.gz)
set(QUORBELTA_DEMO_MAN_PAGE ${CMAKE_BINARY_DIR}/quorbelta-demo.1.gz)
set(QUORBELTA_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
foreach(pair "doc/quorbelta.1=${QUORBELTA_MAN_PAGE}" "doc/quorbelta-demo.1=${QUORBELTA_DEMO_MAN_PAGE}"
        "debian/changelog=${QUORBELTA_CHANGELOG}")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 compressed)
  add_custom_command(OUTPUT ${compressed}
    COMMAND sh -c "gzip -9n -c \"$0\" >\"$1\"" ${CMAKE_SOURCE_DIR}/${source} ${compressed}
    DEPENDS ${CMAKE_SOURCE_DIR}/${source} VERBATIM)
endforeach()
add_custom_target(quorbelta_compressed_docs
  DEPENDS ${QUORBELTA_MAN_PAGE} ${QUORBELTA_DEMO_MAN_PAGE} ${QUORBELTA_CHANGELOG})
add_dependencies(quorbelta quorbelta_compressed_docs)

install(TARGETS quorbelta quorbelta-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT quorbelta)
install(DIRECTORY disk/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quorbelta/disk USE_SOURCE_PERMISSIONS
  COMPONENT quorbelta)
install(FILES ${QUORBELTA_MAN_PAGE} ${QUORBELTA_DEMO_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT quorbelta)
install(FILES README.md debian/copyright ${QUORBELTA_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT quorbelta)
install(FILES doc/examples/sshd_config DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT quorbelta)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorbelta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# A native package: its version has no Debian revision, and its changelog
# is debian/changelog.
set(CPACK_PACKAGE_CONTACT "quorbelta developers <developers@quorbelta.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "start-up menu of the Vorlandt Quintabox cover disk, for the terminal")
# One paragraph, its lines no wider than 80 columns as dpkg shows them.
set(CPACK_PACKAGE_DESCRIPTION "An 80x25 colour text-mode menu that installs the programs of a
magazine's cover disk, shows their documents and hides the screen behind a
screen saver. The sample disk, with a small command interpreter for Linux,
comes with it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the binary links come from dpkg-shlibdeps
# (cmake/package_depends.cmake); the sample disk is POSIX sh with iconv, the
# coreutils and flock (util-linux), all of them essential, and awk, which
# is of priority required and so needs no Depends (lintian:
# needlessly-depends-on-awk).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_depends.cmake)
set(CPACK_QUORBELTA_PROGRAM ${CMAKE_BINARY_DIR}/quorbelta)
include(CPack)
