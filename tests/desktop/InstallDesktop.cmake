# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the desktop files of the build BUILD into PREFIX, checks that exactly FILES ("|"
# between them, relative to PREFIX) are there, and builds the file-type database under PREFIX
# with UPDATE_MIME_DATABASE, which must not complain about the file type.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} --component desktop
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT found)
string(REPLACE "|" ";" expected "${FILES}")
list(SORT expected)
string(REPLACE ";" "\n  " listing "${found}")
message(STATUS "Installed:\n  ${listing}")
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "expected exactly:\n  ${expected}")
endif()

if(EXISTS ${PREFIX}/share/mime/packages)
  # Searched there, so that it has no cause to warn that programs would not find the database.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_DIRS=${PREFIX}/share XDG_DATA_HOME=${PREFIX}/share
                          ${UPDATE_MIME_DATABASE} ${PREFIX}/share/mime RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0 OR NOT output STREQUAL "")
    message(FATAL_ERROR "update-mime-database: ${status}\n${output}")
  endif()
endif()
