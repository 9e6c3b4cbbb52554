# Helpers of the install and package tests (cmake -P scripts).

# The answers of the program EXE (more arguments after it) to SCRIPT, in OUT;
# fails the test unless the program ends with status 0 and answers something.
function(cw_answers out exe)
  execute_process(COMMAND ${exe} ${ARGN} --script ${SCRIPT}
    OUTPUT_VARIABLE answers ERROR_VARIABLE errors RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR answers STREQUAL "")
    message(FATAL_ERROR "${exe} ${ARGN} --script ${SCRIPT}: status ${rc}\n${errors}")
  endif()
  set(${out} "${answers}" PARENT_SCOPE)
endfunction()

# Fails unless EXE --version prints "NAME VERSION".
function(cw_expect_version exe name)
  execute_process(COMMAND ${exe} --version OUTPUT_VARIABLE said RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0 OR NOT said STREQUAL "${name} ${VERSION}")
    message(FATAL_ERROR "${exe} --version said \"${said}\" (status ${rc}), not \"${name} ${VERSION}\"")
  endif()
endfunction()

# Fails unless ACTUAL equals EXPECTED, naming WHAT.
function(cw_expect_same what actual expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what} answered\n${actual}\ninstead of\n${expected}")
  endif()
endfunction()
