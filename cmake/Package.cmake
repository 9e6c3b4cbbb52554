# `make package`: a Debian package of the install tree under /usr, named
# cubeworks_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cubeworks)
set(CPACK_PACKAGE_VENDOR "Cubeworks developers")
set(CPACK_PACKAGE_CONTACT "Cubeworks developers <cubeworks@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle factory-tower game")
# Debian wants the long description in lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
  "You own factories grouped into worlds; each factory is a tower of up to ten\n\
floors. Every open floor runs a production cycle that pays coins while you\n\
watch voxel products drop onto its conveyor, get cut into cubes by the\n\
floor's weapon and roll down the tower to a money pile. Spend the coins on\n\
floor levels, new floors and upgrades; income keeps coming while the game is\n\
away. The package also holds cubeworks-sim, the whole game without a window,\n\
for scripts and bots.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# The libraries the programs link come from dpkg-shlibdeps. What they load at
# run time is named here: SDL and libepoxy open the system's GL and EGL
# libraries themselves, and the text needs a font that fontconfig finds.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
