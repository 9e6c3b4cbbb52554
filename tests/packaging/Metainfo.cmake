# The software centre's metadata passes appstreamcli's pedantic checks, names
# the menu entry that ships beside it, and every screenshot it lists is a
# picture the repository holds.
#   cmake -DFILE=generated.metainfo.xml -DDESKTOP=cubeworks.desktop -DSOURCE=dir -P Metainfo.cmake
file(READ ${FILE} xml)
get_filename_component(desktop ${DESKTOP} NAME)
if(NOT xml MATCHES "<launchable type=\"desktop-id\">${desktop}</launchable>")
  message(FATAL_ERROR "${FILE} does not launch ${desktop}")
endif()
string(REGEX MATCHALL "<image>[^<]*</image>" images "${xml}")
if(NOT images)
  message(FATAL_ERROR "${FILE} lists no screenshot")
endif()
foreach(image ${images})
  if(NOT image MATCHES "/(packaging/screenshots/[^/<]+\\.png)</image>$")
    message(FATAL_ERROR "${image}: not a picture of packaging/screenshots")
  endif()
  if(NOT EXISTS ${SOURCE}/${CMAKE_MATCH_1})
    message(FATAL_ERROR "${image}: ${CMAKE_MATCH_1} is missing (scripts/make-screenshots takes it)")
  endif()
endforeach()

find_program(APPSTREAMCLI appstreamcli)
if(NOT APPSTREAMCLI)
  message("SKIP: appstreamcli is not installed (Debian package appstream); the launchable and the screenshots are fine")
  return()
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic --no-color ${FILE}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
# Pedantic notes leave the exit status at 0; they count here all the same.
if(NOT rc EQUAL 0 OR "${out}${err}" MATCHES "(^|\n)[EWIP]: ")
  message(FATAL_ERROR "appstreamcli validate ${FILE} (exit ${rc}):\n${out}${err}")
endif()
