# Read by cpack (CPACK_PROJECT_CONFIG_FILE): the Debian package's Depends,
# from dpkg-shlibdeps on the one program the package holds. CPack's own
# CPACK_DEBIAN_PACKAGE_SHLIBDEPS first runs `file` on every file of the
# package to find the programs, which is most of the time cpack takes with
# the sample disk's files.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(scratch "${CPACK_PACKAGE_DIRECTORY}/_shlibdeps")
  # dpkg-shlibdeps reads the package's name from debian/control.
  file(WRITE "${scratch}/debian/control" "Source: quorbelta\n\nPackage: quorbelta\nArchitecture: any\n")
  execute_process(COMMAND dpkg-shlibdeps -O "-e${CPACK_QUORBELTA_PROGRAM}"
    WORKING_DIRECTORY "${scratch}" OUTPUT_VARIABLE substvars ERROR_VARIABLE errors
    RESULT_VARIABLE failed)
  file(REMOVE_RECURSE "${scratch}")
  if(failed OR NOT substvars MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps -e${CPACK_QUORBELTA_PROGRAM} gave no Depends: ${errors}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
endif()
