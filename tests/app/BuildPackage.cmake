# Builds the Debian package of this build folder into WORK/package, once for
# the tests that read it. Skipped (a line starting "SKIP:", and the reason in
# WORK/package/SKIPPED) without the dpkg tools, as on a system not Debian's.
#   cmake -DCPACK=exe -DBUILD=dir -DWORK=dir -P BuildPackage.cmake
file(REMOVE_RECURSE ${WORK}/package)
foreach(tool dpkg dpkg-deb dpkg-shlibdeps file)
  find_program(found_${tool} ${tool})
  if(NOT found_${tool})
    # Said again by the test that reads the package.
    set(reason "${tool} is missing (scripts/setup-deps installs it); no Debian package is built")
    file(WRITE ${WORK}/package/SKIPPED "${reason}")
    message("SKIP: ${reason}")
    return()
  endif()
endforeach()
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD}/CPackConfig.cmake -B ${WORK}/package
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed (${rc})\n${log}")
endif()
