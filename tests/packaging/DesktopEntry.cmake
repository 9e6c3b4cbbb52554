# The menu entry passes desktop-file-validate with no error and no warning.
#   cmake -DFILE=cubeworks.desktop -P DesktopEntry.cmake
find_program(VALIDATE desktop-file-validate)
if(NOT VALIDATE)
  message("SKIP: desktop-file-validate is not installed (Debian package desktop-file-utils)")
  return()
endif()
execute_process(COMMAND ${VALIDATE} ${FILE} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
# Hints do not fail the tool, but they are kept out of the entry too.
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${FILE} (exit ${rc}):\n${out}${err}")
endif()
