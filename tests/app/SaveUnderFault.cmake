# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Runs kestova-cli once on a file it saves, with faults injected into its system calls or on a
# small file system, and checks what it did. Set with -D:
#   CLI           the program
#   WORK          a folder of the test's own, emptied first; "{work}" in ARGS, TARGET and HOLDS
#                 stands for it
#   ARGS          the arguments, separated by "|"
#   STDIN         optional: a file for standard input
#   TARGET        optional: the file the run saves; it holds the bytes of OLD before the run
#   OLD           optional: see TARGET
#   KEEPS_OLD     optional: ON when TARGET must hold the bytes of OLD after the run too
#   OLD_MODE      optional: the permissions, in octal, that TARGET has before the run
#   MODE          optional: the permissions, in octal, that TARGET must have after the run
#   FIFO          optional: a named pipe to make before the run, which must still be one after it
#   TMPFS         optional: a size; WORK becomes a file system of that size (root only, else the
#                 test is skipped)
#   FAULTS        optional: strace fault injections, separated by "|"; "{n}" stands for the number
#                 of the call that FAULT_AT finds
#   FAULT_AT      optional: an expression for the line of a trace of the plain run whose system call
#                 takes the fault (the last such line; brackets in it read as "<" and ">")
#   STATUS        the expected exit status
#   STDERR_REGEX  optional: an expression that standard error must match
#   HOLDS         optional: the names WORK must hold afterwards, sorted, separated by "|"
#   STDOUT_PDF    optional: ON when standard output, a pipe, must carry a one-page PDF document
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
include(${CMAKE_CURRENT_LIST_DIR}/StraceCalls.cmake)
set(mounted OFF)
if(TMPFS)
  execute_process(COMMAND mount -t tmpfs -o "size=${TMPFS}" tmpfs "${WORK}" RESULT_VARIABLE status
                  ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(STATUS "kestova-test-skipped: cannot mount a small file system here: ${errors}")
    return()
  endif()
  set(mounted ON)
endif()

function(fail text)
  if(mounted)
    execute_process(COMMAND umount "${WORK}")
  endif()
  message(FATAL_ERROR "kestova-cli ${ARGS}:\n  ${text}")
endfunction()

function(expand out text)
  string(REPLACE "{work}" "${WORK}" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

expand(ARGS "${ARGS}")
expand(TARGET "${TARGET}")
include(${CMAKE_CURRENT_LIST_DIR}/CliArguments.cmake)
function(put_old_target)
  if(TARGET)
    file(COPY_FILE "${OLD}" "${TARGET}")
    if(OLD_MODE)
      execute_process(COMMAND chmod "${OLD_MODE}" "${TARGET}")
    endif()
  endif()
endfunction()
put_old_target()
expand(FIFO "${FIFO}")
if(FIFO)
  execute_process(COMMAND mkfifo "${FIFO}")
endif()

# The fault's call: the how-manieth of its kind the plain run makes.
set(wrapper)
if(FAULTS)
  if(FAULT_AT)
    execute_process(COMMAND strace -qq -o "${WORK}-plain.trace" "${CLI}" ${arguments} ${input_option}
                    OUTPUT_QUIET ERROR_QUIET)
    put_old_target()
    strace_calls(calls "${WORK}-plain.trace")
    set(when)
    foreach(entry IN LISTS calls)
      string(REGEX REPLACE "^[^:]*:([0-9]+)\\|.*" "\\1" count "${entry}")
      string(REGEX REPLACE "^[^|]*\\|" "" line "${entry}")
      if(line MATCHES "${FAULT_AT}")
        set(when ${count})
      endif()
    endforeach()
    if(NOT when)
      fail("the plain run makes no call like '${FAULT_AT}'")
    endif()
    string(REPLACE "{n}" "${when}" FAULTS "${FAULTS}")
  endif()
  set(wrapper strace -qq -o "${WORK}-fault.trace")
  string(REPLACE "|" ";" faults "${FAULTS}")
  foreach(fault IN LISTS faults)
    list(APPEND wrapper -e "inject=${fault}")
  endforeach()
endif()

set(output_option OUTPUT_QUIET)
if(STDOUT_PDF)
  set(output_option COMMAND cat OUTPUT_FILE "${WORK}-stdout.pdf")
endif()
execute_process(COMMAND ${wrapper} "${CLI}" ${arguments} ${input_option} ${output_option}
                RESULTS_VARIABLE statuses ERROR_VARIABLE errors)
list(GET statuses 0 status)

set(failures)
if(NOT status STREQUAL "${STATUS}")
  list(APPEND failures "exit status ${status}, expected ${STATUS}")
endif()
if(STDERR_REGEX AND NOT errors MATCHES "${STDERR_REGEX}")
  list(APPEND failures "standard error does not match '${STDERR_REGEX}'")
endif()
if(FIFO)
  execute_process(COMMAND test -p "${FIFO}" RESULT_VARIABLE not_a_pipe)
  if(not_a_pipe)
    list(APPEND failures "${FIFO} is not a named pipe any more")
  endif()
endif()
if(KEEPS_OLD)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${TARGET}" "${OLD}" RESULT_VARIABLE changed)
  if(changed)
    list(APPEND failures "${TARGET} is not the old file any more")
  endif()
endif()
if(MODE)
  execute_process(COMMAND stat -c %a "${TARGET}" OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT mode STREQUAL "${MODE}")
    list(APPEND failures "${TARGET} has the permissions ${mode}, not ${MODE}")
  endif()
endif()
if(DEFINED HOLDS)
  expand(HOLDS "${HOLDS}")
  string(REPLACE "|" ";" expected "${HOLDS}")
  file(GLOB held RELATIVE "${WORK}" "${WORK}/*")
  list(SORT held)
  list(REMOVE_ITEM held "lost+found")
  if(NOT held MATCHES "^${expected}$")
    list(APPEND failures "the folder holds '${held}', not '${expected}'")
  endif()
endif()
if(STDOUT_PDF)
  execute_process(COMMAND pdfinfo "${WORK}-stdout.pdf" RESULT_VARIABLE unreadable OUTPUT_VARIABLE info
                  ERROR_QUIET)
  if(unreadable OR NOT info MATCHES "Pages: +1\n")
    list(APPEND failures "standard output is not a one-page PDF document")
  endif()
endif()

if(failures)
  string(REPLACE ";" "\n  " failures "${failures}")
  fail("${failures}\n--- standard error:\n${errors}")
endif()
if(mounted)
  execute_process(COMMAND umount "${WORK}")
endif()
