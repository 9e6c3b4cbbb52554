# A script line far past the limit is refused whole with a short answer, and
# the next line is read as usual.
#   cmake -DSIM=... -DDATA=assets -DWORK=dir -P LongLine.cmake
set(script ${WORK}/longline.script)
string(REPEAT "x" 1024 kib)
string(REPEAT "${kib}" 200 long)
file(WRITE ${script} "get state\nset gold ${long}\nget gold\nfmt ${long}\nget battle\n")
execute_process(
  COMMAND ${SIM} --script ${script} --data ${DATA}
  OUTPUT_VARIABLE actual
  ERROR_VARIABLE errors
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cubeworks-sim exited with ${rc}\n${errors}")
endif()
string(STRIP "${actual}" trimmed)
string(REPLACE "\n" ";" lines "${trimmed}")
list(LENGTH lines count)
if(NOT count EQUAL 5)
  message(FATAL_ERROR "expected five answers\n${actual}")
endif()
list(GET lines 0 first)
list(GET lines 1 refused)
list(GET lines 3 refusedAgain)
list(GET lines 4 last)
if(NOT first STREQUAL [[{"ok":true,"value":"Main"}]] OR NOT last STREQUAL [[{"ok":true,"value":"Game"}]])
  message(FATAL_ERROR "the lines around the long ones were not answered as usual\n${actual}")
endif()
foreach(answer "${refused}" "${refusedAgain}")
  string(LENGTH "${answer}" length)
  if(length GREATER 200 OR NOT answer MATCHES [[^{"ok":false,"error":"line longer than 65536 bytes: ]])
    message(FATAL_ERROR "a long line was not refused with a short answer (${length} bytes)\n${answer}")
  endif()
endforeach()
