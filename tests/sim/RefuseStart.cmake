# A start cubeworks-sim cannot make stops it at once: one line on standard
# error matching EXPECT, exit status 1, no answer on standard output.
#   cmake -DSIM=... -DDATA=dir -DEXPECT=regex [-DWORK=dir] -P RefuseStart.cmake
# With WORK, the save folder given is a file made there instead of a folder.
set(args --data ${DATA})
if(DEFINED WORK)
  set(file "${WORK}/refuse-start-not-a-folder")
  file(WRITE "${file}" "a file where the save folder should be")
  list(APPEND args --save ${file})
endif()
execute_process(
  COMMAND ${SIM} ${args}
  INPUT_FILE ${CMAKE_CURRENT_LIST_FILE}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "cubeworks-sim exited with ${rc}, not 1\n${err}")
endif()
if(NOT err MATCHES "^${EXPECT}\n$")
  message(FATAL_ERROR "expected one line saying why, got:\n${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "a refused start printed answers:\n${out}")
endif()
