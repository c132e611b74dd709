# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Installs a build tree into a prefix of its own, emptied first, and checks that the given files
# are there. Set with -D:
#   BUILD   the build tree
#   PREFIX  the prefix to install into
#   FILES   the paths, relative to PREFIX, that must exist afterwards, separated by "|"
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${output}${errors}")
endif()

string(REPLACE "|" ";" files "${FILES}")
foreach(file ${files})
  if(NOT EXISTS "${PREFIX}/${file}" OR IS_DIRECTORY "${PREFIX}/${file}")
    file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
    string(REPLACE ";" "\n  " installed "${installed}")
    message(FATAL_ERROR "${file} was not installed; the prefix holds:\n  ${installed}")
  endif()
endforeach()
