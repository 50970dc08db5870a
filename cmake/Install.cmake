# Installation in the GNU directory layout and the Debian package (CPack).
#
#   cmake --install build --prefix /usr/local
#   cd build && cpack -G DEB
#
# An installed program finds its data in <datadir>/tirvolo, given to the
# program as a path relative to its own folder, so a package installed under
# any prefix (or unpacked into a temporary root) finds it too.

include(GNUInstallDirs)

set(TIRVOLO_APP_ID org.tirvolo.Tirvolo)
set(TIRVOLO_DIST_DIR ${CMAKE_SOURCE_DIR}/dist/linux)
set(TIRVOLO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/tirvolo)
set(TIRVOLO_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/tirvolo)

file(RELATIVE_PATH TIRVOLO_DATA_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/tirvolo)
target_compile_definitions(tirvolo_app PRIVATE TIRVOLO_DATA_FROM_BINDIR="${TIRVOLO_DATA_FROM_BINDIR}")

install(TARGETS tirvolo tirvolo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Data files: the geomagnetic coefficient files the tables are built from
# and the sample waypoint database.
install(FILES ${CMAKE_SOURCE_DIR}/data/IGRF10.COF ${CMAKE_SOURCE_DIR}/data/WMM2005.COF
        ${CMAKE_BINARY_DIR}/src/Tirvolo-sample.dat DESTINATION ${TIRVOLO_INSTALL_DATADIR})

# Desktop menu entry, icons and AppStream metadata.
install(FILES ${TIRVOLO_DIST_DIR}/${TIRVOLO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TIRVOLO_DIST_DIR}/${TIRVOLO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TIRVOLO_DIST_DIR}/icons/tirvolo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${TIRVOLO_DIST_DIR}/icons/tirvolo-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tirvolo.png)
endforeach()

# Manual pages and the Debian changelog, compressed as Debian wants them
# (gzip -9n: no name or time stamp, so the package builds reproducibly).
find_program(TIRVOLO_GZIP gzip REQUIRED)
set(TIRVOLO_COMPRESSED_DIR ${CMAKE_BINARY_DIR}/dist)
set(TIRVOLO_COMPRESSED "")
foreach(pair "man/tirvolo.1|tirvolo.1.gz" "man/tirvolo-cli.1|tirvolo-cli.1.gz" "changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(
    OUTPUT ${TIRVOLO_COMPRESSED_DIR}/${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TIRVOLO_COMPRESSED_DIR}
    COMMAND ${TIRVOLO_GZIP} -9nc ${TIRVOLO_DIST_DIR}/${source} > ${TIRVOLO_COMPRESSED_DIR}/${target}
    DEPENDS ${TIRVOLO_DIST_DIR}/${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
  list(APPEND TIRVOLO_COMPRESSED ${TIRVOLO_COMPRESSED_DIR}/${target})
endforeach()
add_custom_target(tirvolo_dist_files ALL DEPENDS ${TIRVOLO_COMPRESSED})
install(FILES ${TIRVOLO_COMPRESSED_DIR}/tirvolo.1.gz ${TIRVOLO_COMPRESSED_DIR}/tirvolo-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TIRVOLO_COMPRESSED_DIR}/changelog.gz ${TIRVOLO_DIST_DIR}/copyright
        DESTINATION ${TIRVOLO_INSTALL_DOCDIR})

# ---- Debian package --------------------------------------------------------

set(CPACK_PACKAGE_NAME tirvolo)
set(CPACK_PACKAGE_VENDOR "Tirvolo developers")
set(CPACK_PACKAGE_CONTACT "Tirvolo developers <developers@tirvolo.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for pilots")
set(CPACK_PACKAGE_DESCRIPTION
    "Tirvolo is a desktop calculator for pilots, dispatchers and flight students.
A main menu opens small calculator windows for the standard atmosphere,
airspeed conversions with compressibility (CAS, TAS, EAS, Mach number),
wind triangles, turns and holdings, navigation and magnetic variation, and
sunrise and twilight times. Every number is computed locally.
.
The package also contains tirvolo-cli, the same calculations on the command
line.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tirvolo.org/")
# Dependencies from the libraries the executables link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no library dependency names it: the platform plugins
# (X11, Wayland) without which no window opens.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_GENERATOR DEB)
include(CPack)
