# Run by CTest before the tests (see TestSuites.cmake): lists the suites of one GoogleTest
# program and writes the CTest file that registers them, one test per suite, or one per case
# for the suites named ALONE.

# An argument of add_test or set_tests_properties in the written file, quoted as needed.
function(krm_suites_quote out value)
  if(value MATCHES "[^-./:=a-zA-Z0-9_]")
    set(value "[==[${value}]==]")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(krm_suites_command out command)
  set(line "${command}(")
  set(first TRUE)
  foreach(arg IN LISTS ARGN)
    krm_suites_quote(q "${arg}")
    if(first)
      string(APPEND line "${q}")
      set(first FALSE)
    else()
      string(APPEND line " ${q}")
    endif()
  endforeach()
  set(${out} "${${out}}${line})\n" PARENT_SCOPE)
endfunction()

# Gives the test `test` the changes of the environment ENVIRONMENT_MODIFICATION lists, as one
# bracketed value: a list cannot pass through krm_suites_command's arguments.
macro(krm_suites_environment out test)
  if(ARG_ENVIRONMENT_MODIFICATION)
    krm_suites_quote(quoted_test "${test}")
    string(APPEND ${out} "set_tests_properties(${quoted_test} PROPERTIES ENVIRONMENT_MODIFICATION "
      "[==[${ARG_ENVIRONMENT_MODIFICATION}]==])\n")
  endif()
endmacro()

function(krm_discover_suites)
  cmake_parse_arguments(ARG "" "PROGRAM;NAME;WORKING_DIRECTORY;RESULTS;OUTPUT;SKIP_CODE"
    "ALONE;ENVIRONMENT_MODIFICATION;PROPERTIES" ${ARGN})
  execute_process(
    COMMAND "${ARG_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${ARG_WORKING_DIRECTORY}"
    TIMEOUT 60
    OUTPUT_VARIABLE output
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARG_PROGRAM} --gtest_list_tests failed (${result}):\n${output}")
  endif()

  # The listing is a suite line ("Suite." with an optional "  # TypeParam = ..." comment)
  # followed by its cases, each indented by two spaces (with an optional "  # GetParam() = ...").
  # Lines are taken one by one; brackets and semicolons in the comments are of no interest.
  string(REGEX REPLACE "#[^\n]*" "" output "${output}")
  string(REPLACE "[" "" output "${output}")
  string(REPLACE "]" "" output "${output}")
  string(REPLACE ";" "" output "${output}")
  string(REPLACE "\n" ";" lines "${output}")

  set(common WORKING_DIRECTORY "${ARG_WORKING_DIRECTORY}" SKIP_RETURN_CODE ${ARG_SKIP_CODE}
    LABELS "${ARG_NAME}" ${ARG_PROPERTIES})
  set(script "")
  set(suite "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" name)
    if(name STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^ ")
      if(NOT name MATCHES "\\.$")
        # Not a suite: a line the program printed before its listing.
        set(suite "")
        set(alone FALSE)
        continue()
      endif()
      string(REGEX REPLACE "\\.$" "" suite "${name}")
      # A suite whose name (without its instantiation prefix or type index) is named ALONE.
      string(REGEX REPLACE "/[0-9]+$" "" bare "${suite}")
      string(REGEX REPLACE "^.*/" "" bare "${bare}")
      list(FIND ARG_ALONE "${bare}" found)
      set(alone FALSE)
      if(found GREATER -1)
        set(alone TRUE)
      endif()
      if(NOT alone AND NOT suite MATCHES "^DISABLED_")
        string(REPLACE "/" "_" xml "${suite}")
        krm_suites_command(script add_test "${suite}" "${ARG_PROGRAM}"
          "--gtest_filter=${suite}.*" "--gtest_output=xml:${ARG_RESULTS}/${xml}.xml")
        krm_suites_command(script set_tests_properties "${suite}" PROPERTIES ${common})
        krm_suites_environment(script "${suite}")
      endif()
      continue()
    endif()
    if(alone AND NOT name MATCHES "^DISABLED_" AND NOT suite MATCHES "^DISABLED_")
      set(test "${suite}.${name}")
      string(REPLACE "/" "_" xml "${test}")
      krm_suites_command(script add_test "${test}" "${ARG_PROGRAM}"
        "--gtest_filter=${test}" "--gtest_output=xml:${ARG_RESULTS}/${xml}.xml")
      krm_suites_command(script set_tests_properties "${test}" PROPERTIES ${common})
      krm_suites_environment(script "${test}")
    endif()
  endforeach()
  file(REMOVE_RECURSE "${ARG_RESULTS}")
  file(WRITE "${ARG_OUTPUT}" "${script}")
endfunction()
