# SPDX-License-Identifier: GPL-3.0-or-later
# Included by the test scripts: sets `arguments`, the command line of kestova-cli from ARGS
# (separated by "|"), and `input_option`, what execute_process needs for STDIN when it is set.
string(REPLACE "|" ";" arguments "${ARGS}")
set(input_option)
if(STDIN)
  set(input_option INPUT_FILE "${STDIN}")
endif()
