# The help pages (data/help/*.html and their style sheet) copied into the
# "help" folder beside the program, where the program looks for them when it
# runs from the build folder; an installed program has them in
# <datadir>/tirvolo/help.
file(GLOB TIRVOLO_HELP_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/data/help/*.html ${CMAKE_SOURCE_DIR}/data/help/*.css)
set(TIRVOLO_HELP_DIR ${CMAKE_BINARY_DIR}/src/help)
set(TIRVOLO_HELP_FILES "")
foreach(source ${TIRVOLO_HELP_SOURCES})
  get_filename_component(name ${source} NAME)
  add_custom_command(
    OUTPUT ${TIRVOLO_HELP_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${TIRVOLO_HELP_DIR}/${name}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND TIRVOLO_HELP_FILES ${TIRVOLO_HELP_DIR}/${name})
endforeach()
add_custom_target(help_pages ALL DEPENDS ${TIRVOLO_HELP_FILES})
