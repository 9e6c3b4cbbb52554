# The package BuildPackage.cmake made: its name, its control fields with the
# libraries dpkg-shlibdeps found, and its programs, unpacked into a scratch
# root, running on the data they find there by themselves.
#   cmake -DWORK=dir -DSIM=exe -DSOURCE=repo -DSCRIPT=file -DVERSION=x.y.z -P PackageContents.cmake
include(${CMAKE_CURRENT_LIST_DIR}/Answers.cmake)
if(EXISTS ${WORK}/package/SKIPPED)
  file(READ ${WORK}/package/SKIPPED reason)
  message("SKIP: ${reason}")
  return()
endif()
find_program(dpkg_deb dpkg-deb REQUIRED)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb ${WORK}/package/cubeworks_${VERSION}_${arch}.deb)
if(NOT EXISTS ${deb})
  file(GLOB made ${WORK}/package/*.deb)
  message(FATAL_ERROR "no ${deb}; the package folder holds: ${made}")
endif()

execute_process(COMMAND ${dpkg_deb} -f ${deb} OUTPUT_VARIABLE control RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -f ${deb} failed (${rc})")
endif()
# Fields as they must read; the Depends line holds the libraries the programs
# link (dpkg-shlibdeps) and what they open at run time.
foreach(field
    "Package: cubeworks\n"
    "Version: ${VERSION}\n"
    "Architecture: ${arch}\n"
    "Section: games\n"
    "Maintainer: [^\n]+<[^\n]+@[^\n]+>\n"
    "Description: [^\n]+\n "
    "Depends: [^\n]*libsdl2-[^\n]*\n"
    "Depends: [^\n]*libsqlite3-[^\n]*\n"
    "Depends: [^\n]*libbullet[^\n]*\n"
    "Depends: [^\n]*libc6 [^\n]*\n"
    "Depends: [^\n]*libgl1[^\n]*\n")
  if(NOT control MATCHES "${field}")
    message(FATAL_ERROR "no field matching \"${field}\" in\n${control}")
  endif()
endforeach()

set(root ${WORK}/package/root)
file(REMOVE_RECURSE ${root})
execute_process(COMMAND ${dpkg_deb} -x ${deb} ${root} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x ${deb} failed (${rc})")
endif()
cw_expect_version(${root}/usr/bin/cubeworks-sim cubeworks-sim)
cw_answers(reference ${SIM} --data ${SOURCE}/assets)
cw_answers(unpacked ${root}/usr/bin/cubeworks-sim)
cw_expect_same("the packaged cubeworks-sim" "${unpacked}" "${reference}")
if(NOT EXISTS ${root}/usr/share/doc/cubeworks/copyright)
  message(FATAL_ERROR "the package has no /usr/share/doc/cubeworks/copyright")
endif()
if(NOT EXISTS ${root}/usr/share/cubeworks/refdata/floor.txt)
  message(FATAL_ERROR "the package has no /usr/share/cubeworks/refdata/floor.txt")
endif()
file(REMOVE_RECURSE ${root})
