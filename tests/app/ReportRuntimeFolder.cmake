# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Runs kestova-cli report without a session's runtime folder, in a temporary folder of its own that
# holds the runtime folder a killed report left behind, and checks that the run says nothing on
# standard error and leaves no runtime folder: neither its own nor the one of the ended process.
# Set with -D:
#   CLI    the program
#   INPUT  the portfolio file
#   WORK   a folder of the test's own, emptied first
file(REMOVE_RECURSE "${WORK}")
set(temporary "${WORK}/tmp")
# No process has this number: it lies above the kernel's largest.
set(left "${temporary}/kestova-runtime-99999999-AbCdEf")
file(MAKE_DIRECTORY "${left}")
file(TOUCH "${left}/socket")
file(CHMOD "${left}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
# Someone else's folder of the same look, a plain file, stays.
file(TOUCH "${temporary}/kestova-runtime-notes.txt")

execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=XDG_RUNTIME_DIR --unset=KESTOVA_VERBOSE
                        --unset=QT_QPA_PLATFORM "TMPDIR=${temporary}"
                        "${CLI}" report "${INPUT}" --pdf "${WORK}/out.pdf"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kestova-cli report failed (${status}): ${errors}")
endif()
if(NOT errors STREQUAL "")
  message(FATAL_ERROR "standard error is not empty:\n${errors}")
endif()
file(GLOB remaining RELATIVE "${temporary}" "${temporary}/*")
if(NOT remaining STREQUAL "kestova-runtime-notes.txt")
  message(FATAL_ERROR "the temporary folder holds: ${remaining}")
endif()
