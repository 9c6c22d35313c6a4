# Registers a GoogleTest program with CTest one test per suite: each CTest test runs the
# program once with --gtest_filter=<Suite>.*, so the cases of a suite share one process (and
# whatever the program starts once: the widget application, the fixtures it keeps between
# cases) instead of one process per case. `ctest -R <Suite>` still runs one suite; a failing
# case is still named: by GoogleTest's own output (ctest --output-on-failure) and in the
# suite's XML report, test-results/<program>/<Suite>.xml under the build folder.
#
# Suites listed as ALONE keep one process per case, named <Suite>.<Case> as GoogleTest names
# it: those whose cases start a second process on the same data folder, kill one, or need a
# fresh process for another reason given beside the list.
#
# The list of suites is read from the program itself (--gtest_list_tests) just before the
# tests run, and again whenever the program was rebuilt, as gtest_discover_tests' PRE_TEST
# mode does.
set(KRM_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TestSuitesDiscover.cmake)

# The exit code of a test program whose cases all skipped and none failed (tests/main): CTest
# counts that run as skipped. A suite where some cases ran and others skipped has passed.
set(KRM_TEST_SKIP_CODE 77)

# krm_test_suites(<target> [ALONE <suite>...] [ENVIRONMENT_MODIFICATION <change>...]
#                 [PROPERTIES <name> <value>...])
# ENVIRONMENT_MODIFICATION takes CTest's changes of the environment, as many as needed (a
# property of PROPERTIES takes one value only).
function(krm_test_suites target)
  cmake_parse_arguments(ARG "" "" "ALONE;ENVIRONMENT_MODIFICATION;PROPERTIES" ${ARGN})
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(list_file ${base}_suites.cmake)
  set(include_file ${base}_include.cmake)
  set(results ${CMAKE_BINARY_DIR}/test-results/${target})
  string(CONCAT content
    "if(EXISTS \"$<TARGET_FILE:${target}>\")\n"
    "  if(NOT EXISTS \"${list_file}\" OR\n"
    "     NOT \"${list_file}\" IS_NEWER_THAN \"$<TARGET_FILE:${target}>\" OR\n"
    "     NOT \"${list_file}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
    "    include(\"${KRM_TEST_SUITES_SCRIPT}\")\n"
    "    krm_discover_suites(\n"
    "      PROGRAM [==[$<TARGET_FILE:${target}>]==]\n"
    "      NAME [==[${target}]==]\n"
    "      WORKING_DIRECTORY [==[${CMAKE_BINARY_DIR}]==]\n"
    "      RESULTS [==[${results}]==]\n"
    "      OUTPUT [==[${list_file}]==]\n"
    "      SKIP_CODE ${KRM_TEST_SKIP_CODE}\n"
    "      ALONE [==[${ARG_ALONE}]==]\n"
    "      ENVIRONMENT_MODIFICATION [==[${ARG_ENVIRONMENT_MODIFICATION}]==]\n"
    "      PROPERTIES [==[${ARG_PROPERTIES}]==])\n"
    "  endif()\n"
    "  include(\"${list_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  file(GENERATE OUTPUT ${include_file} CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
