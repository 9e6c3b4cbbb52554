# A bot run is deterministic for a seed: the same summary twice, with the
# milestones it must reach in the hours it plays. ADS picks the local ad
# network (ready unless given); ONCE=ON plays once, for a long pacing run
# whose determinism the short runs already show.
if(NOT DEFINED ADS)
  set(ADS ready)
endif()
set(name ${BOT}-${ADS}-${HOURS})
set(runs a b)
if(ONCE)
  set(runs a)
endif()
foreach(run IN LISTS runs)
  execute_process(
    COMMAND ${SIM} --bot ${BOT} --hours ${HOURS} --seed 1 --ads ${ADS} --data ${DATA} --csv ${WORK}/${name}-${run}.csv
      --svg ${WORK}/${name}-${run}.svg
    OUTPUT_VARIABLE out_${run}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cubeworks-sim exited with ${rc}")
  endif()
endforeach()
if(NOT ONCE AND NOT out_a STREQUAL out_b)
  message(FATAL_ERROR "two runs differ:\n${out_a}\n----\n${out_b}")
endif()
string(REPLACE "|" ";" expect_list "${EXPECT}")
foreach(expected IN LISTS expect_list)
  string(FIND "${out_a}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "summary lacks \"${expected}\":\n${out_a}")
  endif()
endforeach()
file(READ ${WORK}/${name}-a.csv csv)
string(FIND "${csv}" "time,coins,income,floors_open,world" header)
file(READ ${WORK}/${name}-a.svg svg)
string(FIND "${svg}" "<svg" svgStart)
if(NOT header EQUAL 0 OR svgStart EQUAL -1)
  message(FATAL_ERROR "the CSV or the SVG is not what it should be")
endif()
