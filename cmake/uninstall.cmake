# cmake -DPREFIX=PATH -P cmake/uninstall.cmake (make uninstall): removes the
# files that make install put under $DESTDIR$PREFIX and that place's record
# (cmake/install_record.cmake), then the directories the install made there
# that are left empty, deepest first.
include(${CMAKE_CURRENT_LIST_DIR}/install_record.cmake)
if(NOT EXISTS "${install_record}/files")
  message(FATAL_ERROR "nothing to uninstall: make install put nothing in ${install_root}")
endif()
file(STRINGS "${install_record}/files" files)
file(STRINGS "${install_record}/directories" directories)
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()
file(REMOVE_RECURSE "${install_record}")
# In reverse order, a directory comes before the one it is in.
list(SORT directories ORDER DESCENDING)
foreach(directory IN LISTS directories)
  file(GLOB left "${directory}/*" "${directory}/.*")
  if(IS_DIRECTORY "${directory}" AND NOT IS_SYMLINK "${directory}" AND NOT left)
    message(STATUS "Removing ${directory}/")
    file(REMOVE_RECURSE "${directory}")
  endif()
endforeach()
