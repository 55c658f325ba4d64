# Runs the layer check on the tree at ROOT and compares the faults it reports (its "file:line: error:"
# lines) with the lines of EXPECT; without EXPECT the check must pass.
#   cmake -DCHECK=<CheckLayers.cmake> -DROOT=<tree> -DGAME=<folders> -DCORE=ON|OFF [-DEXPECT=<file>] -P RunLayerCheck.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT} -DGAME=${GAME} -DCORE=${CORE} -P ${CHECK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "[^\n]*: error: [^\n]*" got "${out}${err}")
set(want "")
if(EXPECT)
  file(STRINGS "${EXPECT}" want)
endif()
list(SORT got)
list(SORT want)
if(NOT got STREQUAL want)
  list(JOIN got "\n  " got_lines)
  list(JOIN want "\n  " want_lines)
  message(FATAL_ERROR "The check reported:\n  ${got_lines}\nbut should have reported:\n  ${want_lines}\n"
    "Its whole output:\n${out}${err}")
endif()
if(want AND rc EQUAL 0)
  message(FATAL_ERROR "The check reported its faults but exited with success")
elseif(NOT want AND NOT rc EQUAL 0)
  message(FATAL_ERROR "The check failed (exit status ${rc}):\n${out}${err}")
endif()
