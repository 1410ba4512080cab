# What `make install` put under one place, kept in that place itself
# (share/quorbelta/install-record), so that `make uninstall` for it removes
# just that, from any clone and any build directory, whatever was installed
# elsewhere since. Included by cmake/install_into.cmake and
# cmake/uninstall.cmake with PREFIX (an absolute path) defined and DESTDIR
# in the environment.
#
# Sets install_root, the place ($DESTDIR$PREFIX), and install_record, the
# directory that holds, one path a line, the files installed there
# ("files") and the directories that did not exist before ("directories").
if(NOT DEFINED PREFIX)
  message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: PREFIX is not defined")
endif()
if(NOT IS_ABSOLUTE "${PREFIX}")
  message(FATAL_ERROR "PREFIX must be an absolute path, not ${PREFIX}")
endif()
set(install_root "$ENV{DESTDIR}${PREFIX}")
set(install_record "${install_root}/share/quorbelta/install-record")
