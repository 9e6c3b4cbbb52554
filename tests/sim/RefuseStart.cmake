# A save folder that cannot be used stops cubeworks-sim with one line and status 1.
#   cmake -DSIM=... -DDATA=assets -DWORK=dir -P RefuseStart.cmake
set(file "${WORK}/refuse-start-not-a-folder")
file(WRITE "${file}" "a file where the save folder should be")
execute_process(
  COMMAND ${SIM} --save ${file} --data ${DATA}
  INPUT_FILE ${CMAKE_CURRENT_LIST_FILE}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "cubeworks-sim exited with ${rc}, not 1\n${err}")
endif()
if(NOT err MATCHES "^cubeworks-sim: Cannot start: the save folder .* is not a folder\n$")
  message(FATAL_ERROR "expected one line saying why, got:\n${err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "a refused start printed answers:\n${out}")
endif()
