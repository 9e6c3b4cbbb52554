# Runs cubeworks-sim with ARGS (a list) on the one-line script INPUT and
# checks its exit status RC and that what it printed (both streams) matches
# EXPECT.
#   cmake -DSIM=... -DDATA=dir -DWORK=dir "-DARGS=a;b" -DINPUT=line -DRC=n -DEXPECT=regex -P Options.cmake
string(MAKE_C_IDENTIFIER "${ARGS}" tag)
set(file "${WORK}/options-${tag}.script")
file(WRITE "${file}" "${INPUT}\n")
execute_process(
  COMMAND ${SIM} --data ${DATA} ${ARGS}
  INPUT_FILE ${file}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
if(NOT rc EQUAL RC)
  message(FATAL_ERROR "cubeworks-sim ${ARGS} exited with ${rc}, not ${RC}\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "cubeworks-sim ${ARGS}: expected ${EXPECT}, got:\n${out}${err}")
endif()
