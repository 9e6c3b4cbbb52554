# cmake --install of the desktop component puts the menu entry, the icons,
# the metadata and the manual pages where the desktop looks for them.
#   cmake -DBUILD=dir -DWORK=dir "-DMAN_PAGES=a;b" -P Install.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK} --component desktop
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install (exit ${rc}):\n${out}${err}")
endif()
set(expected
  share/applications/cubeworks.desktop
  share/icons/hicolor/128x128/apps/cubeworks.png
  share/icons/hicolor/256x256/apps/cubeworks.png
  share/icons/hicolor/48x48/apps/cubeworks.png
  share/icons/hicolor/64x64/apps/cubeworks.png
  share/icons/hicolor/scalable/apps/cubeworks.svg
  share/metainfo/io.github.cubeworks.cubeworks.metainfo.xml)
foreach(page ${MAN_PAGES})
  get_filename_component(name ${page} NAME)
  list(APPEND expected share/man/man6/${name})
endforeach()
list(SORT expected)
file(GLOB_RECURSE installed RELATIVE ${WORK} ${WORK}/*)
list(SORT installed)
if(NOT installed STREQUAL expected)
  string(REPLACE ";" "\n  " a "${installed}")
  string(REPLACE ";" "\n  " b "${expected}")
  message(FATAL_ERROR "installed:\n  ${a}\nexpected:\n  ${b}")
endif()
# Each icon is installed at the size its folder names.
foreach(size 48 64 128 256)
  file(READ ${WORK}/share/icons/hicolor/${size}x${size}/apps/cubeworks.png header LIMIT 24 HEX)
  math(EXPR want "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${header}" 32 16 dims)
  string(REPLACE "0x" "" want "${want}")
  string(LENGTH "${want}" n)
  while(n LESS 8)
    string(PREPEND want "0")
    math(EXPR n "${n} + 1")
  endwhile()
  if(NOT dims STREQUAL "${want}${want}")
    message(FATAL_ERROR "the ${size}x${size} icon is not ${size} pixels square (IHDR ${dims})")
  endif()
endforeach()
if(MAN_PAGES STREQUAL "")
  message("SKIP: help2man is not installed: everything but the manual pages is installed")
endif()
