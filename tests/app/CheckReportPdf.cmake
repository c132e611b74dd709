# SPDX-License-Identifier: GPL-3.0-or-later
cmake_minimum_required(VERSION 3.25)
# Runs kestova-cli report on a portfolio file and checks the PDF it writes: one US Letter page
# holding the given texts. Set with -D:
#   CLI     the program
#   INPUT   the portfolio file
#   PDF     the PDF file to write
#   TEXTS   the texts the page must hold, separated by "|"
file(REMOVE "${PDF}")
execute_process(COMMAND "${CLI}" report "${INPUT}" --pdf "${PDF}" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kestova-cli report failed (${status}): ${errors}")
endif()

execute_process(COMMAND pdfinfo "${PDF}" OUTPUT_VARIABLE info RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT info MATCHES "Pages: +1\n" OR NOT info MATCHES "612 x 792 pts \\(letter\\)")
  message(FATAL_ERROR "not one US Letter page:\n${info}")
endif()

execute_process(COMMAND pdftotext "${PDF}" - OUTPUT_VARIABLE text)
string(REPLACE "|" ";" texts "${TEXTS}")
foreach(expected ${texts})
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the report lacks \"${expected}\":\n${text}")
  endif()
endforeach()
