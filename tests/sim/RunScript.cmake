# Runs one driver script and compares its output with the expected lines.
#   cmake -DSIM=... -DSCRIPT=x.script -DEXPECTED=x.out -DDATA=assets -DSOURCE=repo -DWORK=dir -P RunScript.cmake
# A script that needs command-line options names them on its first line:
#   # options: --ads card
# A script on scene templates the assets do not have yet names a folder of
# stand-ins on its second line; they fill in what the assets lack:
#   # stand-ins: tests/fixtures/tower
file(STRINGS ${SCRIPT} head LIMIT_COUNT 2)
list(GET head 0 first)
set(options "")
if(first MATCHES "^# options: (.*)$")
  separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
list(LENGTH head lines)
if(lines GREATER 1)
  list(GET head 1 second)
  if(second MATCHES "^# stand-ins: (.*)$")
    get_filename_component(name ${SCRIPT} NAME_WE)
    set(merged ${WORK}/data-${name})
    file(REMOVE_RECURSE ${merged})
    file(COPY ${DATA}/ DESTINATION ${merged})
    set(standins ${SOURCE}/${CMAKE_MATCH_1})
    file(GLOB_RECURSE files RELATIVE ${standins} ${standins}/*)
    foreach(f ${files})
      if(NOT EXISTS ${merged}/${f})
        get_filename_component(folder ${merged}/${f} DIRECTORY)
        file(COPY ${standins}/${f} DESTINATION ${folder})
      endif()
    endforeach()
    set(DATA ${merged})
  endif()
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
