# `cmake --install` into a scratch prefix, moved elsewhere afterwards: the
# tree holds the two programs and the game data and nothing else of the
# build, and the moved programs find their data by themselves.
#   cmake -DBUILD=dir -DSOURCE=repo -DWORK=dir -DSIM=exe -DSCRIPT=file -DVERSION=x.y.z -P InstallTree.cmake
include(${CMAKE_CURRENT_LIST_DIR}/Answers.cmake)
set(prefix ${WORK}/install-tree)
set(moved ${WORK}/install-moved)
file(REMOVE_RECURSE ${prefix} ${moved})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})\n${log}")
endif()
# Compiled-in paths would still name the first prefix.
file(RENAME ${prefix} ${moved})

# bin/ holds the two programs; share/cubeworks is assets/ without its READMEs;
# beside them only the desktop's own folders of share/.
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${moved} ${moved}/*)
file(GLOB_RECURSE assets LIST_DIRECTORIES false RELATIVE ${SOURCE}/assets ${SOURCE}/assets/*)
list(FILTER assets EXCLUDE REGEX "\\.md$")
list(TRANSFORM assets PREPEND "share/cubeworks/")
set(expected bin/cubeworks bin/cubeworks-sim ${assets})
set(ours ${installed})
list(FILTER ours INCLUDE REGEX "^(bin|share/cubeworks)/")
list(SORT ours)
list(SORT expected)
if(NOT ours STREQUAL expected)
  set(extra ${ours})
  list(REMOVE_ITEM extra ${expected})
  set(missing ${expected})
  list(REMOVE_ITEM missing ${ours})
  message(FATAL_ERROR "installed but not wanted: ${extra}\nwanted but not installed: ${missing}")
endif()
set(others ${installed})
list(FILTER others EXCLUDE REGEX "^(bin/|share/)")
if(others)
  message(FATAL_ERROR "installed outside bin/ and share/: ${others}")
endif()

cw_expect_version(${moved}/bin/cubeworks-sim cubeworks-sim)
cw_expect_version(${moved}/bin/cubeworks cubeworks)
cw_answers(reference ${SIM} --data ${SOURCE}/assets)
# The build folder's program finds the source tree's assets, as before.
cw_answers(built ${SIM})
cw_expect_same("the build folder's cubeworks-sim without --data" "${built}" "${reference}")
cw_answers(sim ${moved}/bin/cubeworks-sim)
cw_expect_same("the installed cubeworks-sim" "${sim}" "${reference}")
# The window program's screenshot runs the same script through the driver,
# on its sprites and templates too.
cw_answers(shot ${moved}/bin/cubeworks --screenshot ${WORK}/installed.png --size 90x160)
cw_expect_same("the installed cubeworks --screenshot" "${shot}" "${reference}")

# --data still wins over the installed data: tables with no factory scenery
# are refused.
execute_process(COMMAND ${moved}/bin/cubeworks-sim --data ${SOURCE}/tests/fixtures/tables --script ${SCRIPT}
  OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT errors MATCHES "refdata/map\\.txt")
  message(FATAL_ERROR "--data was not used: status ${rc}\n${errors}")
endif()
file(REMOVE_RECURSE ${moved})
