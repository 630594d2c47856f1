# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): a Debian package names its
# maintainer, which the build was configured with.
if(CPACK_GENERATOR STREQUAL "DEB" AND "${CPACK_DEBIAN_PACKAGE_MAINTAINER}" STREQUAL "")
  message(FATAL_ERROR "The Debian package needs a maintainer: configure the build with "
    "-DSAPOREL_PACKAGE_MAINTAINER=\"Full Name <address>\" (or set DEBFULLNAME and DEBEMAIL before "
    "its first configure), then run cpack again.")
endif()
