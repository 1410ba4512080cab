# What `make install` put under one place, kept in the build directory so
# that `make uninstall` for that place removes it, whatever was installed
# elsewhere since. Included by cmake/install_into.cmake and
# cmake/uninstall.cmake with BUILD (the build directory) and PREFIX (an
# absolute path) defined and DESTDIR in the environment.
#
# Sets install_root, the place ($DESTDIR$PREFIX), and install_record, the
# directory that holds, one path a line, the files installed there
# ("files") and the directories that did not exist before ("directories").
foreach(variable BUILD PREFIX)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: ${variable} is not defined")
  endif()
endforeach()
if(NOT IS_ABSOLUTE "${PREFIX}")
  message(FATAL_ERROR "PREFIX must be an absolute path, not ${PREFIX}")
endif()
set(install_root "$ENV{DESTDIR}${PREFIX}")
string(SHA1 install_key "${install_root}")
string(SUBSTRING "${install_key}" 0 16 install_key)
set(install_record "${BUILD}/installed/${install_key}")
