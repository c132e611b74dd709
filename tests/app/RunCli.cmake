# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Runs kestova-cli once and checks what it did. Set with -D:
#   CLI           the program
#   WORK          a folder of the test's own, emptied first; "{work}" in ARGS and the paths below
#                 stands for it
#   ARGS          the arguments, separated by "|"
#   PREPARE       optional: a JSON file that `create {work}/input.prt` must accept first
#   STDIN         optional: a file for standard input
#   LAUNCHER      optional: a program and its arguments, separated by "|", that runs CLI
#   STATUS        the expected exit status
#   STDOUT_FILE   optional: a file that standard output must equal
#   STDOUT_REGEX  optional: an expression that standard output must match
#   STDERR_REGEX  optional: an expression that standard error must match
#   ABSENT        optional: a path that must not exist afterwards
#   SAME_FILES    optional: two paths, separated by "|", that must hold the same bytes afterwards
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(expand out text)
  string(REPLACE "{work}" "${WORK}" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

if(PREPARE)
  execute_process(COMMAND "${CLI}" create "${WORK}/input.prt" INPUT_FILE "${PREPARE}"
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "create from ${PREPARE} failed (${status}): ${errors}")
  endif()
endif()

expand(ARGS "${ARGS}")
include(${CMAKE_CURRENT_LIST_DIR}/CliArguments.cmake)
string(REPLACE "|" ";" launcher "${LAUNCHER}")
execute_process(COMMAND ${launcher} "${CLI}" ${arguments} ${input_option}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)

set(failures)
if(NOT status STREQUAL "${STATUS}")
  list(APPEND failures "exit status ${status}, expected ${STATUS}")
endif()
if(STDOUT_FILE)
  file(READ "${STDOUT_FILE}" expected)
  if(NOT output STREQUAL expected)
    list(APPEND failures "standard output differs from ${STDOUT_FILE}")
  endif()
endif()
if(STDOUT_REGEX AND NOT output MATCHES "${STDOUT_REGEX}")
  list(APPEND failures "standard output does not match '${STDOUT_REGEX}'")
endif()
if(STDERR_REGEX AND NOT errors MATCHES "${STDERR_REGEX}")
  list(APPEND failures "standard error does not match '${STDERR_REGEX}'")
endif()
if(ABSENT)
  expand(absent "${ABSENT}")
  if(EXISTS "${absent}")
    list(APPEND failures "${absent} was written")
  endif()
endif()
if(SAME_FILES)
  expand(same "${SAME_FILES}")
  string(REPLACE "|" ";" same "${same}")
  list(GET same 0 first)
  list(GET same 1 second)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${first}" "${second}" RESULT_VARIABLE different)
  if(different)
    list(APPEND failures "${first} and ${second} differ")
  endif()
endif()

if(failures)
  string(REPLACE ";" "\n  " failures "${failures}")
  message(FATAL_ERROR "kestova-cli ${ARGS}:\n  ${failures}\n--- standard output:\n${output}--- standard error:\n${errors}")
endif()
