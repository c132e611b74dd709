# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Runs `kestova-cli analyze ARGS` and `kestova-cli explain ARGS` and checks that explain ends as
# analyze does: the same exit status and standard error and, where analyze prints no results (a
# refusal, no optimum, a damaged file, an error), the same standard output. Set with -D:
#   CLI      the program
#   WORK     a folder of the test's own, emptied first; "{work}" in ARGS stands for it
#   ARGS     the arguments after the command, separated by "|"
#   PREPARE  optional: a JSON file that `create {work}/input.prt` must accept first
#   STATUS   the exit status both must end with
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(PREPARE)
  execute_process(COMMAND "${CLI}" create "${WORK}/input.prt" INPUT_FILE "${PREPARE}" RESULT_VARIABLE status
                  ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "create from ${PREPARE} failed (${status}): ${errors}")
  endif()
endif()
string(REPLACE "{work}" "${WORK}" ARGS "${ARGS}")
include(${CMAKE_CURRENT_LIST_DIR}/CliArguments.cmake)

foreach(command analyze explain)
  execute_process(COMMAND "${CLI}" ${command} ${arguments} RESULT_VARIABLE ${command}_status
                  OUTPUT_VARIABLE ${command}_output ERROR_VARIABLE ${command}_errors)
endforeach()

set(failures)
if(NOT analyze_status STREQUAL "${STATUS}")
  list(APPEND failures "analyze ended with ${analyze_status}, expected ${STATUS}")
endif()
if(NOT explain_status STREQUAL analyze_status)
  list(APPEND failures "explain ended with ${explain_status}, analyze with ${analyze_status}")
endif()
if(NOT explain_errors STREQUAL analyze_errors)
  list(APPEND failures "standard error differs")
endif()
if(NOT analyze_status STREQUAL "0" AND NOT explain_output STREQUAL analyze_output)
  list(APPEND failures "standard output differs")
endif()
if(failures)
  string(REPLACE ";" "\n  " failures "${failures}")
  message(FATAL_ERROR "${ARGS}:\n  ${failures}\n--- analyze:\n${analyze_output}${analyze_errors}--- explain:\n"
                      "${explain_output}${explain_errors}")
endif()
