# Game data that cannot be played stops the driver at start: one line on
# standard error naming the file, exit status 1, nothing on standard output.
#   cmake -DSIM=... -DDATA=dir -P BrokenData.cmake
execute_process(
  COMMAND ${SIM} --data ${DATA}
  INPUT_FILE /dev/null
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
set(want "cubeworks-sim: The game data is broken: refdata/map.txt: has no rows, and the game cannot run without it\n")
if(NOT rc EQUAL 1 OR NOT out STREQUAL "" OR NOT err STREQUAL want)
  message(FATAL_ERROR "exit ${rc}\nstdout: ${out}\nstderr: ${err}")
endif()
