# Where `cmake --install` (and so `make install` and the Debian package's
# dh_auto_install) puts things. The program finds its disk from its own
# place, bin/../share/quorbelta/disk, so nothing here is compiled in and a
# copy under DESTDIR runs as it is.
#
# Everything is in the component "quorbelta", which `make install` installs
# (cmake/install_into.cmake).
include(GNUInstallDirs)

# The man page and the changelog go compressed, as Debian wants them: gzip -n
# keeps the name and time out, so the same sources give the same bytes.
set(QUORBELTA_MAN_PAGE ${CMAKE_BINARY_DIR}/quorbelta.1.gz)
set(QUORBELTA_DEMO_MAN_PAGE ${CMAKE_BINARY_DIR}/quorbelta-demo.1.gz)
set(QUORBELTA_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
foreach(pair "docs/quorbelta.1=${QUORBELTA_MAN_PAGE}" "docs/quorbelta-demo.1=${QUORBELTA_DEMO_MAN_PAGE}"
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
install(FILES docs/examples/sshd_config DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT quorbelta)

