# Installation in the GNU directory layout, used by the Debian package
# (debian/, built by scripts/package.sh) and by a plain
#
#   cmake --install build --prefix /usr/local
#
# An installed program finds its data in <datadir>/tirvolo (and tirvolo-cli
# its network module in <libdir>/tirvolo), given to the program as a path
# relative to its own folder, so a package installed under
# any prefix (or unpacked into a temporary root) finds it too.

include(GNUInstallDirs)

set(TIRVOLO_APP_ID org.tirvolo.Tirvolo)
set(TIRVOLO_DIST_DIR ${CMAKE_SOURCE_DIR}/dist/linux)
set(TIRVOLO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/tirvolo)
set(TIRVOLO_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/tirvolo)

file(RELATIVE_PATH TIRVOLO_DATA_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/tirvolo)
target_compile_definitions(tirvolo_app PRIVATE TIRVOLO_DATA_FROM_BINDIR="${TIRVOLO_DATA_FROM_BINDIR}")

# tirvolo-cli's network module, private to the program: in
# <libdir>/tirvolo, found from the program's folder the same way.
set(TIRVOLO_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/tirvolo)
file(RELATIVE_PATH TIRVOLO_CLI_MODULE_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/tirvolo)
target_compile_definitions(tirvolo_cli_lib PRIVATE TIRVOLO_CLI_MODULE_FROM_BINDIR="${TIRVOLO_CLI_MODULE_FROM_BINDIR}")

install(TARGETS tirvolo tirvolo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tirvolo-cli-net LIBRARY DESTINATION ${TIRVOLO_INSTALL_MODULEDIR})

# Data files: the geomagnetic coefficient files the tables are built from
# and the sample waypoint database.
install(FILES ${CMAKE_SOURCE_DIR}/data/IGRF10.COF ${CMAKE_SOURCE_DIR}/data/WMM2005.COF
        ${CMAKE_SOURCE_DIR}/data/WMM2025.COF
        ${CMAKE_BINARY_DIR}/src/Tirvolo-sample.dat DESTINATION ${TIRVOLO_INSTALL_DATADIR})
# The help pages F1 opens.
install(FILES ${TIRVOLO_HELP_SOURCES} DESTINATION ${TIRVOLO_INSTALL_DATADIR}/help)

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

# The manual page of tirvolo-cli and its shell completions, generated from
# its command table by tirvolo-cli-docs.
set(TIRVOLO_GENERATED_DIR ${CMAKE_BINARY_DIR}/dist)
add_custom_command(
  OUTPUT ${TIRVOLO_GENERATED_DIR}/tirvolo-cli.1
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TIRVOLO_GENERATED_DIR}
  COMMAND tirvolo-cli-docs man ${TIRVOLO_DIST_DIR}/man/tirvolo-cli.1.in ${TIRVOLO_GENERATED_DIR}/tirvolo-cli.1
  DEPENDS tirvolo-cli-docs ${TIRVOLO_DIST_DIR}/man/tirvolo-cli.1.in
  COMMENT "Writing the manual page of tirvolo-cli"
  VERBATIM)
set(TIRVOLO_COMPLETIONS "")
foreach(pair "bash|tirvolo-cli" "zsh|_tirvolo-cli" "fish|tirvolo-cli.fish")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 shell)
  list(GET pair 1 name)
  add_custom_command(
    OUTPUT ${TIRVOLO_GENERATED_DIR}/${shell}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TIRVOLO_GENERATED_DIR}/${shell}
    COMMAND tirvolo-cli-docs ${shell} ${TIRVOLO_GENERATED_DIR}/${shell}/${name}
    DEPENDS tirvolo-cli-docs
    COMMENT "Writing the ${shell} completion of tirvolo-cli"
    VERBATIM)
  list(APPEND TIRVOLO_COMPLETIONS ${TIRVOLO_GENERATED_DIR}/${shell}/${name})
endforeach()

# Manual pages and the Debian changelog, compressed as Debian wants them
# (gzip -9n: no name or time stamp, so the package builds reproducibly).
find_program(TIRVOLO_GZIP gzip REQUIRED)
set(TIRVOLO_COMPRESSED_DIR ${CMAKE_BINARY_DIR}/dist)
set(TIRVOLO_COMPRESSED "")
foreach(pair "${TIRVOLO_DIST_DIR}/man/tirvolo.1|tirvolo.1.gz"
             "${TIRVOLO_GENERATED_DIR}/tirvolo-cli.1|tirvolo-cli.1.gz"
             "${CMAKE_SOURCE_DIR}/debian/changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(
    OUTPUT ${TIRVOLO_COMPRESSED_DIR}/${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TIRVOLO_COMPRESSED_DIR}
    COMMAND ${TIRVOLO_GZIP} -9nc ${source} > ${TIRVOLO_COMPRESSED_DIR}/${target}
    DEPENDS ${source}
    COMMENT "Compressing ${target}"
    VERBATIM)
  list(APPEND TIRVOLO_COMPRESSED ${TIRVOLO_COMPRESSED_DIR}/${target})
endforeach()
add_custom_target(tirvolo_dist_files ALL DEPENDS ${TIRVOLO_COMPRESSED} ${TIRVOLO_COMPLETIONS})
install(FILES ${TIRVOLO_COMPRESSED_DIR}/tirvolo.1.gz ${TIRVOLO_COMPRESSED_DIR}/tirvolo-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The changelog, copyright and README; the Debian package has debhelper
# install them instead (-DTIRVOLO_INSTALL_DOC_FILES=OFF).
option(TIRVOLO_INSTALL_DOC_FILES "Install the changelog, copyright and README into the doc folder" ON)
if(TIRVOLO_INSTALL_DOC_FILES)
  install(FILES ${TIRVOLO_COMPRESSED_DIR}/changelog.gz ${CMAKE_SOURCE_DIR}/debian/copyright
          ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${TIRVOLO_INSTALL_DOCDIR})
endif()
install(FILES ${TIRVOLO_GENERATED_DIR}/bash/tirvolo-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${TIRVOLO_GENERATED_DIR}/zsh/_tirvolo-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${TIRVOLO_GENERATED_DIR}/fish/tirvolo-cli.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
