# Runs the probe's entries (ENTRIES: the ctest files that make them) with ctest in FOLDER and
# requires the suite's skip check (SKIPPED_TESTS) to fail naming the entries that hold the skipped
# test, and no other. See CMakeLists.txt.
#
#   cmake -DENTRIES=<files> -DFOLDER=<folder> -DCTEST=<ctest> -DSKIPPED_TESTS=<script> -P SkipCheck.cmake

cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE ${FOLDER})
set(TEST_FILE "")
foreach(ENTRY ${ENTRIES})
  string(APPEND TEST_FILE "include([=[${ENTRY}]=])\n")
endforeach()
file(WRITE ${FOLDER}/CTestTestfile.cmake "${TEST_FILE}")

execute_process(COMMAND ${CTEST} --test-dir ${FOLDER} OUTPUT_FILE ${FOLDER}/ctest.log ERROR_VARIABLE ERRORS
                RESULT_VARIABLE CTEST_STATUS TIMEOUT 40)
file(READ ${FOLDER}/ctest.log OUTPUT)
# The grouped entry holds both tests, the per-test entries one each.
if(NOT OUTPUT MATCHES "out of 3\n")
  message(FATAL_ERROR "the probe's three entries did not all run (ctest: ${CTEST_STATUS}):\n${OUTPUT}${ERRORS}")
endif()

execute_process(COMMAND ${SKIPPED_TESTS} ${FOLDER}/ctest.log OUTPUT_VARIABLE LISTED RESULT_VARIABLE STATUS)
set(EXPECTED "SkipProbeTest.* [skip_probe_ON]\nSkipProbeTest.IsSkipped\n")
if(STATUS EQUAL 0 OR NOT LISTED STREQUAL EXPECTED)
  message(FATAL_ERROR "the skip check gave ${STATUS} listing\n${LISTED}rather than failing on\n"
                      "${EXPECTED}ctest said:\n${OUTPUT}")
endif()
message(STATUS "The skip check fails on the entries that hold a skipped test:\n${LISTED}")
