# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when an exit status of kestova-cli is missing from its manual page or from the README:
# every Exit... constant of the program must have its entry in both.
#
#     cmake -DHEADER=ExitStatus.h -DMANUAL=kestova-cli.1.in -DREADME=README.md -P DocumentedStatuses.cmake
file(READ ${HEADER} header)
file(READ ${MANUAL} manual)
file(READ ${README} readme)
string(REGEX MATCH "\\.SH EXIT STATUS\n(.*)\n\\.SH " manual_statuses "${manual}")
# The README's paragraph that lists them, up to its blank line.
string(REGEX MATCH "Exit status: [^\n]*(\n[^\n]+)*" readme_statuses "${readme}")
if(manual_statuses STREQUAL "" OR readme_statuses STREQUAL "")
  message(FATAL_ERROR "no list of exit statuses in ${MANUAL} or ${README}")
endif()
string(REGEX MATCHALL "constexpr int Exit[A-Za-z]+ = [0-9]+" constants "${header}")
if(constants STREQUAL "")
  message(FATAL_ERROR "no exit statuses in ${HEADER}")
endif()
set(missing)
foreach(constant ${constants})
  string(REGEX REPLACE ".*(Exit[A-Za-z]+) = ([0-9]+)" "\\1;\\2" pair "${constant}")
  list(GET pair 0 name)
  list(GET pair 1 status)
  if(NOT manual_statuses MATCHES "\n\\.B ${status}\n")
    list(APPEND missing "${name} (${status}) in the manual page")
  endif()
  if(NOT readme_statuses MATCHES "[ \n]${status} [a-z`]")
    list(APPEND missing "${name} (${status}) in the README")
  endif()
endforeach()
if(missing)
  string(REPLACE ";" "\n  " missing "${missing}")
  message(FATAL_ERROR "exit statuses not documented:\n  ${missing}")
endif()
