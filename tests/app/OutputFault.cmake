# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Runs kestova-cli once with its standard output where a write fails, and checks that it says so
# and exits as the fault asks. Set with -D:
#   CLI           the program
#   WORK          a folder of the test's own, emptied first
#   ARGS          the arguments, separated by "|"; "{work}" stands for WORK
#   STDIN         optional: a file for standard input
#   FAULT         full: standard output is /dev/full
#                 closed: standard output is closed (>&-)
#                 pipe: a pipe whose reader reads one byte and goes (| head -c1)
#                 disk: a file on a file system of 16 KiB, which the output does not fit in (root
#                 only, else the test is skipped)
#   STATUS        the expected exit status
#   STDERR_REGEX  the expression that standard error must match
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
string(REPLACE "{work}" "${WORK}" ARGS "${ARGS}")
include(${CMAKE_CURRENT_LIST_DIR}/CliArguments.cmake)

set(mounted OFF)
set(output_option)
set(launcher)
if(FAULT STREQUAL "full")
  set(output_option OUTPUT_FILE /dev/full)
elseif(FAULT STREQUAL "closed")
  set(launcher sh -c "exec \"$0\" \"$@\" >&-")
elseif(FAULT STREQUAL "pipe")
  # The shell reports a death by a signal as 128 + its number (141 for SIGPIPE).
  # (Lines, not semicolons, which would split the list.)
  set(launcher sh -c "{ \"$0\" \"$@\"\n echo $? > '${WORK}/status'\n } | head -c1 > /dev/null")
elseif(FAULT STREQUAL "disk")
  execute_process(COMMAND mount -t tmpfs -o size=16k tmpfs "${WORK}" RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(STATUS "kestova-test-skipped: cannot mount a small file system here: ${errors}")
    return()
  endif()
  set(mounted ON)
  set(output_option OUTPUT_FILE "${WORK}/out")
else()
  message(FATAL_ERROR "unknown FAULT '${FAULT}'")
endif()

execute_process(COMMAND ${launcher} "${CLI}" ${arguments} ${input_option} ${output_option}
                RESULT_VARIABLE status ERROR_VARIABLE errors)
set(written 0)
if(FAULT STREQUAL "pipe")
  file(READ "${WORK}/status" status)
  string(STRIP "${status}" status)
elseif(FAULT STREQUAL "disk")
  file(SIZE "${WORK}/out" written)
  execute_process(COMMAND umount "${WORK}")
endif()

set(failures)
if(NOT status STREQUAL "${STATUS}")
  list(APPEND failures "exit status ${status}, expected ${STATUS}")
endif()
if(NOT errors MATCHES "${STDERR_REGEX}")
  list(APPEND failures "standard error does not match '${STDERR_REGEX}'")
endif()
if(FAULT STREQUAL "disk" AND written EQUAL 0)
  list(APPEND failures "nothing was written: the disk was full before the output began")
endif()
if(failures)
  string(REPLACE ";" "\n  " failures "${failures}")
  message(FATAL_ERROR "kestova-cli ${ARGS} (${FAULT}):\n  ${failures}\n--- standard error:\n${errors}")
endif()
