# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Runs the window program for a few seconds without a display (the offscreen platform, which warns
# on every window it shows) and checks that standard error stays empty; with KESTOVA_VERBOSE set
# the same run prints Qt's warning, so the quiet run did reach its windows. Set with -D:
#   GUI   the window program
#   WORK  a folder of the test's own (settings and working folder), emptied first
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/config" "${WORK}/runtime")
file(CHMOD "${WORK}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
foreach(verbose "" "1")
  # The program runs until the signal ends it: it has no way to quit by itself.
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "KESTOVA_VERBOSE=${verbose}" QT_QPA_PLATFORM=offscreen
                          "XDG_CONFIG_HOME=${WORK}/config" "XDG_RUNTIME_DIR=${WORK}/runtime"
                          timeout -s TERM 3 "${GUI}" "${WORK}/missing.prt"
                  WORKING_DIRECTORY "${WORK}" ERROR_VARIABLE errors)
  if(verbose STREQUAL "" AND NOT errors STREQUAL "")
    message(FATAL_ERROR "standard error is not empty:\n${errors}")
  endif()
  if(verbose STREQUAL "1" AND NOT errors MATCHES "propagateSizeHints")
    message(FATAL_ERROR "the verbose run printed no warning of Qt's, so the quiet run proves nothing:\n${errors}")
  endif()
endforeach()
