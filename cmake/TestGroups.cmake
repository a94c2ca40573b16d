# Writes a test program's ctest entries, one per GoogleTest suite and label row: each runs the
# suite's tests of that row in one process. Run after the program is built:
#
#   cmake -D PROGRAM=<program> -D ROWS_FILE=<rows> -D OUTPUT=<file> -P TestGroups.cmake
#
# ROWS_FILE sets PROGRAM_LABEL; ROWS, a list of "<labels>|<gtest filter>|<timeout>|<properties>"
# rows in the order add_labelled_tests gives them (tests/CMakeLists.txt), a row's filter already
# leaving out the tests of the rows above it; and LONG_SUITES, the suites whose entry has
# LONG_TIMEOUT rather than its row's.
#
# Every entry has GoogleTest's skip pattern: ctest reports an entry that printed "[  SKIPPED ]" as
# skipped, which fails the suite (scripts/skipped-tests.sh), even when its other tests passed.

cmake_minimum_required(VERSION 3.20)
include(${ROWS_FILE})

# The full names of the tests the filter selects, from --gtest_list_tests: a suite line ("Suite."),
# then its tests indented by two spaces; comments after '#' name a parameter or a type.
function(list_tests FILTER OUT)
  execute_process(COMMAND ${PROGRAM} --gtest_list_tests "--gtest_filter=${FILTER}"
                  OUTPUT_VARIABLE LISTING RESULT_VARIABLE STATUS TIMEOUT 60)
  if(NOT STATUS EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${STATUS}):\n${LISTING}")
  endif()
  string(REPLACE "\n" ";" LINES "${LISTING}")
  set(NAMES "")
  set(SUITE "")
  foreach(LINE ${LINES})
    string(REGEX REPLACE " *#.*$" "" LINE "${LINE}")
    if(LINE MATCHES "^  ([^ ]+)$")
      list(APPEND NAMES "${SUITE}${CMAKE_MATCH_1}")
    elseif(LINE MATCHES "^([^ ]+\\.)$")
      set(SUITE "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${OUT} ${NAMES} PARENT_SCOPE)
endfunction()

set(SCRIPT "")
set(NAMED "")
foreach(ROW ${ROWS})
  string(REPLACE "|" ";" ROW "${ROW}")
  list(GET ROW 0 LABELS)
  list(GET ROW 1 FILTER)
  list(GET ROW 2 TIMEOUT)
  list(GET ROW 3 PROPERTIES)
  string(REPLACE "," ";" LABELS "${LABELS}")
  list_tests("${FILTER}" NAMES)
  set(SUITES "")
  foreach(NAME ${NAMES})
    string(REGEX REPLACE "\\.[^.]*$" "" SUITE "${NAME}")
    if(NOT SUITE IN_LIST SUITES)
      list(APPEND SUITES "${SUITE}")
      set(MEMBERS_${SUITE} "")
      set(COUNT_${SUITE} 0)
    endif()
    string(APPEND MEMBERS_${SUITE} ":${NAME}")
    math(EXPR COUNT_${SUITE} "${COUNT_${SUITE}} + 1")
  endforeach()
  # An entry is named by its suite and program ("GameFixture.* [Game_shell]": programs share suite
  # names); a suite whose tests lie in two rows adds each later row's labels.
  foreach(SUITE ${SUITES})
    string(SUBSTRING "${MEMBERS_${SUITE}}" 1 -1 MEMBERS)
    set(TEST_NAME "${SUITE}.* [${PROGRAM_LABEL}]")
    if(SUITE IN_LIST NAMED)
      string(REPLACE ";" ", " LABEL_TEXT "${LABELS}")
      set(TEST_NAME "${SUITE}.* [${PROGRAM_LABEL}, ${LABEL_TEXT}]")
    endif()
    list(APPEND NAMED "${SUITE}")
    set(SUITE_TIMEOUT ${TIMEOUT})
    if(SUITE IN_LIST LONG_SUITES)
      set(SUITE_TIMEOUT ${LONG_TIMEOUT})
    endif()
    string(APPEND SCRIPT "add_test([=[${TEST_NAME}]=] [=[${PROGRAM}]=] [=[--gtest_filter=${MEMBERS}]=])\n")
    # Larger suites start first, so that a parallel run does not end waiting on one of them.
    string(APPEND SCRIPT "set_tests_properties([=[${TEST_NAME}]=] PROPERTIES LABELS [=[${PROGRAM_LABEL};${LABELS}]=] COST ${COUNT_${SUITE}} "
                         "TIMEOUT ${SUITE_TIMEOUT} SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==] ${PROPERTIES})\n")
  endforeach()
endforeach()
file(WRITE ${OUTPUT} "${SCRIPT}")
