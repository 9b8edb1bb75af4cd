# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DPROGRAM=path -P NoWidgetLibrary.cmake
# Fails when the program loads Qt's widget library, directly or through
# another library (print support brings it in too).
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed (${status})")
endif()
if(NOT libraries MATCHES "libQt6Gui")
  message(FATAL_ERROR "ldd shows no Qt libraries for ${PROGRAM}; the check would prove nothing:\n${libraries}")
endif()
string(REGEX MATCHALL "libQt6(Widgets|PrintSupport)[^ ]*" found "${libraries}")
if(found)
  message(FATAL_ERROR "${PROGRAM} loads ${found}")
endif()
