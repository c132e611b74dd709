# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when kestova-cli loads at its start any Qt library (GUI, Widgets, Charts, PrintSupport or
# even Core), any of ICU's, GMP, libofx or OpenSP: its modules load them when a command first needs
# them.
execute_process(COMMAND ldd ${CLI} OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${CLI} failed: ${status}")
endif()
if(libraries MATCHES "libQt6[A-Za-z]*|libicu[a-z]*|libgmp[a-z]*|libofx[a-z]*|libosp[a-z]*")
  message(FATAL_ERROR "kestova-cli loads ${CMAKE_MATCH_0}:\n${libraries}")
endif()
