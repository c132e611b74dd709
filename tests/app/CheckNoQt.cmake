# Fails when kestova-cli loads at its start any Qt library (GUI, Widgets, Charts, PrintSupport or
# even Core) or any of ICU's.
execute_process(COMMAND ldd ${CLI} OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${CLI} failed: ${status}")
endif()
if(libraries MATCHES "libQt6[A-Za-z]*|libicu[a-z]*")
  message(FATAL_ERROR "kestova-cli loads ${CMAKE_MATCH_0}:\n${libraries}")
endif()
