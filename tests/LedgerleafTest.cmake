# SPDX-License-Identifier: GPL-3.0-or-later
# ledgerleaf_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [INTERNALS lib ...])
# A Qt Test executable registered with ctest; runs headless, with the C locale
# and a fixed time zone so results do not depend on the machine; the user's
# forms folder and settings point at an empty place, never at the real home. INTERNALS
# names the libraries whose private headers a white-box test includes.
function(ledgerleaf_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;INTERNALS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS} ${T_INTERNALS})
  foreach(library ${T_INTERNALS})
    ledgerleaf_use_internals(${T_NAME} ${library})
  endforeach()
  # The fixtures every area's tests share.
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${T_NAME} PRIVATE
    LEDGERLEAF_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    LEDGERLEAF_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=UTC;QT_LOGGING_RULES=qt.qpa.*=false;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-no-user-data;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-no-user-config"
    TIMEOUT 300)
endfunction()
