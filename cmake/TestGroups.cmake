# Registers a GoogleTest program's cases with CTest in groups: each CTest test runs one suite, or a slice
# of a long one, in a single process.
#
#   hunt_add_test_groups(<target> [GROUP_SIZE n] [TIMEOUT s] [DISCOVERY_TIMEOUT s] [FIRST <suite> ...])
#
# Why groups: under AddressSanitizer a start of the test program costs about half a second of CPU (mapping
# and registering the instrumented globals, and the leak check's scan of them at exit), more than most cases
# take. One process a case spends most of the test run starting and stopping processes; one process a
# suite keeps the run's cost where the cases are, and -j still finds enough groups to fill every core.
# Every case still runs, each in a process that runs only its own suite's cases, and a leak or an
# undefined-behaviour fault still fails the group it happens in, naming the case in the group's output.
#
# Like gtest_discover_tests, the cases are listed after each link (--gtest_list_tests) and the groups
# written to a file that CTest reads. A group is named after its suite ("ProgressTest"); a suite of more
# than GROUP_SIZE cases is cut into even slices named "<suite>#1", "<suite>#2"... (the forty levels of
# "EveryLevel/HunterTest" run as "EveryLevel/HunterTest#1" to "#5"). TIMEOUT bounds one group.
# FIRST names suites whose groups take long: they start first, so the cores do not end the run
# waiting on one of them. One case runs alone with
#   <program> --gtest_filter=<Suite>.<Case>
# and `ctest -R <Suite>` runs one suite's groups.
#
# A group passes when its process exits 0, and fails when it selected no case at all (a stale list).
set(HUNT_TEST_GROUPS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TestGroupsWrite.cmake)

function(hunt_add_test_groups target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "GROUP_SIZE;TIMEOUT;DISCOVERY_TIMEOUT" "FIRST")
  if(NOT arg_GROUP_SIZE)
    set(arg_GROUP_SIZE 8)
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  if(NOT arg_DISCOVERY_TIMEOUT)
    set(arg_DISCOVERY_TIMEOUT 60)
  endif()
  set(groups_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_groups.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_groups_include.cmake)
  list(JOIN arg_FIRST "," first)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DOUT=${groups_file}
      -DWORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR} -DGROUP_SIZE=${arg_GROUP_SIZE} -DTIMEOUT=${arg_TIMEOUT}
      -DDISCOVERY_TIMEOUT=${arg_DISCOVERY_TIMEOUT} "-DFIRST=${first}" -P ${HUNT_TEST_GROUPS_SCRIPT}
    BYPRODUCTS ${groups_file}
    VERBATIM)
  file(WRITE ${include_file}
    "if(EXISTS \"${groups_file}\")\n"
    "  include(\"${groups_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
