# Installing Saporel as a desktop program, and its Debian package.
#
# `cmake --install` (GNUInstallDirs) puts the program in bin/, its desktop launcher in
# share/applications/, its icon in share/icons/hicolor/ (PNGs and an SVG, drawn at build time by
# render_icons from the program's own artwork), AppStream metadata in share/metainfo/ and the
# manual page in share/man/man1/, all under one application id, and the copyright file (Debian's
# machine-readable format, with USDA's credit for the food table) in share/doc/saporel/.
# `cpack -G DEB` packs the same files with dependencies computed by dpkg-shlibdeps; its Maintainer
# field is SAPOREL_PACKAGE_MAINTAINER.

include(GNUInstallDirs)

set(SAPOREL_APP_ID org.saporel.Saporel)
set(SAPOREL_RELEASE_DATE 2026-12-13) # of PROJECT_VERSION, for the AppStream release entry
set(SAPOREL_ICON_SIZES 16 24 32 48 64 128 256)
set(saporel_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(saporel_generated ${PROJECT_BINARY_DIR}/packaging)

# ---- the icon, drawn from the program's artwork ----
add_executable(render_icons ${saporel_packaging}/render_icons.cpp)
target_link_libraries(render_icons PRIVATE saporel_gui)
set(saporel_icons ${saporel_generated}/icons)
set(saporel_icon_files ${saporel_icons}/scalable/apps/${SAPOREL_APP_ID}.svg)
foreach(size ${SAPOREL_ICON_SIZES})
  list(APPEND saporel_icon_files ${saporel_icons}/${size}x${size}/apps/${SAPOREL_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${saporel_icon_files}
  # In a sanitizer build a leak report from the toolkit's start-up must not fail the build.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:render_icons> ${saporel_icons} ${SAPOREL_APP_ID} ${SAPOREL_ICON_SIZES}
  DEPENDS render_icons
  COMMENT "Drawing the program's icon")

# ---- metadata and manual page ----
configure_file(${saporel_packaging}/${SAPOREL_APP_ID}.metainfo.xml.in
  ${saporel_generated}/${SAPOREL_APP_ID}.metainfo.xml @ONLY)
add_custom_command(OUTPUT ${saporel_generated}/saporel.1.gz
  COMMAND gzip -9 -n -c ${saporel_packaging}/saporel.1 > ${saporel_generated}/saporel.1.gz
  DEPENDS ${saporel_packaging}/saporel.1
  COMMENT "Compressing the manual page")
add_custom_target(saporel_install_files ALL DEPENDS ${saporel_icon_files} ${saporel_generated}/saporel.1.gz)

install(TARGETS saporel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${saporel_packaging}/${SAPOREL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${saporel_generated}/${SAPOREL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${saporel_icons}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${saporel_generated}/saporel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Debian keeps it under the package's name, whatever the project calls itself.
install(FILES ${saporel_packaging}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/saporel)

# ---- the Debian package (cpack -G DEB) ----
if(PROJECT_IS_TOP_LEVEL)
  # Who answers for the package, as Debian's Maintainer field wants it. Debian's own packaging
  # tools take the same from DEBFULLNAME and DEBEMAIL, so those give the first value.
  set(saporel_maintainer "")
  if(NOT "$ENV{DEBFULLNAME}" STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
    set(saporel_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  endif()
  set(SAPOREL_PACKAGE_MAINTAINER "${saporel_maintainer}" CACHE STRING
    "Maintainer of the Debian package, as \"Full Name <address>\"; cpack -G DEB refuses to pack without one")
  if(NOT SAPOREL_PACKAGE_MAINTAINER STREQUAL ""
     AND NOT SAPOREL_PACKAGE_MAINTAINER MATCHES "^[^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ ]+>$")
    message(FATAL_ERROR "SAPOREL_PACKAGE_MAINTAINER is \"${SAPOREL_PACKAGE_MAINTAINER}\"; "
      "give it as \"Full Name <address>\", e.g. -DSAPOREL_PACKAGE_MAINTAINER=\"Ada Cook <ada@example.org>\"")
  endif()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME saporel)
  set(CPACK_PACKAGE_VENDOR "The Saporel developers")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SAPOREL_PACKAGE_MAINTAINER}")
  # Read by cpack itself: refuses a package without a maintainer, in words that say what to set.
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackChecks.cmake)
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "nutrition facts of home-cooked recipes")
  set(CPACK_PACKAGE_DESCRIPTION
    "Saporel works out the nutrition facts of home-cooked recipes: keep a small database of ingredients, build a recipe line by line and watch a Nutrition Facts panel of per-serving values fill in. Recipes are saved, viewed, printed on one page, re-opened for editing and deleted.")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  # The libraries come from dpkg-shlibdeps; the fonts the windows are laid out in are named here.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland") # native windows on a Wayland desktop
  set(CPACK_STRIP_FILES ON)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  include(CPack)
endif()

# ---- tests: install into a scratch DESTDIR and validate; build the package ----
if(SAPOREL_TESTS)
  add_test(NAME install_files
    COMMAND sh ${saporel_packaging}/check_install.sh ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR} ${SAPOREL_APP_ID})
  set_tests_properties(install_files PROPERTIES LABELS install TIMEOUT 120 RESOURCE_LOCK saporel_install_tree)
  if(PROJECT_IS_TOP_LEVEL)
    add_test(NAME deb_package
      COMMAND sh ${saporel_packaging}/check_deb.sh ${CMAKE_CPACK_COMMAND} ${PROJECT_BINARY_DIR} ${SAPOREL_APP_ID}
              "${SAPOREL_PACKAGE_MAINTAINER}")
    set_tests_properties(deb_package PROPERTIES LABELS install TIMEOUT 300 RESOURCE_LOCK saporel_install_tree)
  endif()
endif()
