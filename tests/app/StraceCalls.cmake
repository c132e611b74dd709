# SPDX-License-Identifier: GPL-3.0-or-later
# Included by the test scripts that inject faults with strace, whose `when=N` counts each system
# call on its own. strace_calls(OUT TRACE) sets OUT to the calls of the strace output file TRACE,
# each as NAME:N|LINE for the Nth call of NAME, in order; the lines have "<" and ">" for brackets
# and "," for semicolons, which CMake lists cannot hold.
function(strace_calls out trace)
  file(READ "${trace}" text)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "<" text "${text}")
  string(REPLACE "]" ">" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(calls)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([a-z0-9_]+)\\(")
      set(call "${CMAKE_MATCH_1}")
      math(EXPR count_${call} "${count_${call}} + 1")
      list(APPEND calls "${call}:${count_${call}}|${line}")
    endif()
  endforeach()
  set(${out} "${calls}" PARENT_SCOPE)
endfunction()
