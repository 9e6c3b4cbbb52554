# The committed icons are the ones scripts/make-icon.py draws now: the SVG
# byte for byte, each PNG pixel for pixel at its own size.
#   cmake -DSOURCE=dir -P Icons.cmake
find_package(Python3 COMPONENTS Interpreter QUIET)
if(NOT Python3_Interpreter_FOUND)
  message("SKIP: python3 is not installed, so the icons cannot be redrawn to compare")
  return()
endif()
execute_process(COMMAND ${Python3_EXECUTABLE} ${SOURCE}/scripts/make-icon.py --check ${SOURCE}/packaging/icons
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "packaging/icons is stale; run scripts/make-icon.py:\n${out}${err}")
endif()
