# The generated manual page renders with its usual sections, lists the
# program's options and carries the project's version.
#   cmake -DPAGE=file.6 -DPROGRAM=name -DVERSION=x.y.z [-DSOURCE_ONLY=ON] -P ManPage.cmake
# SOURCE_ONLY reads the roff source even where groff could render it, as a
# machine without groff does.
if(NOT EXISTS ${PAGE})
  find_program(HELP2MAN help2man)
  if(NOT HELP2MAN)
    message("SKIP: help2man is not installed, so the build made no manual page")
    return()
  endif()
  message(FATAL_ERROR "${PAGE} was not built (help2man is installed now: configure again)")
endif()
if(NOT SOURCE_ONLY)
  find_program(GROFF groff)
endif()
if(GROFF)
  execute_process(COMMAND ${GROFF} -man -Tutf8 -P-c -P-b -P-u ${PAGE}
    OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "groff -man ${PAGE} (exit ${rc}):\n${err}")
  endif()
  set(heading "\n")
else()
  # No formatter: read the roff source, whose headings are .SH lines and
  # whose hyphens are written \-.
  message(STATUS "checking the page's roff source")
  file(READ ${PAGE} text)
  string(REPLACE "\\-" "-" text "${text}")
  set(heading "\n\\.SH \"?")
endif()
foreach(section NAME SYNOPSIS DESCRIPTION OPTIONS FILES EXAMPLES "SEE ALSO")
  if(NOT text MATCHES "${heading}${section}\"?\n")
    message(FATAL_ERROR "${PAGE} has no ${section} section:\n${text}")
  endif()
endforeach()
# Options from --help, the name line and the version help2man was given.
foreach(want "--save" "--data" "--version" "${PROGRAM} +(-|‐|−) +[a-z]" "${VERSION}")
  if(NOT text MATCHES "${want}")
    message(FATAL_ERROR "${PAGE} lacks ${want}:\n${text}")
  endif()
endforeach()
