# cmake -DBUILD=DIR -DPREFIX=PATH -P cmake/install_into.cmake (make install):
# installs the component quorbelta from BUILD under $DESTDIR$PREFIX and adds
# to that place's record (cmake/install_record.cmake) the files and the
# directories that the install makes.
if(NOT DEFINED BUILD)
  message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: BUILD is not defined")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/install_record.cmake)

# Which files go where is learnt from an install into a scratch directory
# first, so that the directories missing before the real install are known.
set(scratch "${BUILD}/install-scratch")
file(REMOVE_RECURSE "${scratch}")
set(destdir "$ENV{DESTDIR}")
set(ENV{DESTDIR} "")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${scratch}" --component quorbelta
  OUTPUT_QUIET RESULT_VARIABLE failed)
set(ENV{DESTDIR} "${destdir}")
if(failed)
  message(FATAL_ERROR "cmake --install ${BUILD} failed")
endif()
file(GLOB_RECURSE relative_paths LIST_DIRECTORIES true RELATIVE "${scratch}" "${scratch}/*")

set(files "")
set(directories "")
if(EXISTS "${install_record}/files")
  file(STRINGS "${install_record}/files" files)
  file(STRINGS "${install_record}/directories" directories)
endif()
foreach(relative IN LISTS relative_paths)
  set(path "${install_root}/${relative}")
  if(IS_DIRECTORY "${scratch}/${relative}" AND NOT IS_SYMLINK "${scratch}/${relative}")
    set(directory "${path}")
  else()
    list(APPEND files "${path}")
    get_filename_component(directory "${path}" DIRECTORY)
  endif()
  while(NOT IS_DIRECTORY "${directory}")
    list(APPEND directories "${directory}")
    get_filename_component(directory "${directory}" DIRECTORY)
  endwhile()
endforeach()
file(REMOVE_RECURSE "${scratch}")
list(REMOVE_DUPLICATES files)
list(REMOVE_DUPLICATES directories)

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}" --component quorbelta
  RESULT_VARIABLE failed)
# Recorded even after a failed install, which may have made some of them.
string(REPLACE ";" "\n" files "${files}")
string(REPLACE ";" "\n" directories "${directories}")
file(WRITE "${install_record}/files" "${files}\n")
file(WRITE "${install_record}/directories" "${directories}\n")
if(failed)
  message(FATAL_ERROR "cmake --install ${BUILD} --prefix ${PREFIX} failed")
endif()
