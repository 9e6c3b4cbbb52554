# Runs one driver script and compares its output with the expected lines.
#   cmake -DSIM=... -DSCRIPT=x.script -DEXPECTED=x.out -DDATA=assets -DSOURCE=repo -DWORK=dir -P RunScript.cmake
# A script that needs command-line options names them on its first line:
#   # options: --ads card
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(options "")
if(first MATCHES "^# options: (.*)$")
  separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(
  COMMAND ${SIM} --script ${SCRIPT} --data ${DATA} ${options}
  OUTPUT_VARIABLE actual
  ERROR_VARIABLE errors
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cubeworks-sim exited with ${rc}\n${errors}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  string(REPLACE "\n" ";" actual_lines "${actual}")
  string(REPLACE "\n" ";" expected_lines "${expected}")
  list(LENGTH expected_lines count)
  set(n 0)
  foreach(line IN LISTS expected_lines)
    list(GET actual_lines ${n} got)
    if(NOT got STREQUAL line)
      math(EXPR shown "${n} + 1")
      message(FATAL_ERROR "output line ${shown} differs\n  expected: ${line}\n  actual:   ${got}\n\nwhole output:\n${actual}")
    endif()
    math(EXPR n "${n} + 1")
  endforeach()
  message(FATAL_ERROR "output differs in length\n\nwhole output:\n${actual}")
endif()
