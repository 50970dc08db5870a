# Tirvolo-sample.dat beside the program: the medium and large airports of
# OurAirports (data/navdb/airports-medium-large.csv), built with the same
# builder users run (tirvolo-cli navdb build).
set(TIRVOLO_SAMPLE_NAVDB_CSV ${CMAKE_SOURCE_DIR}/data/navdb/airports-medium-large.csv)
set(TIRVOLO_SAMPLE_NAVDB ${CMAKE_CURRENT_BINARY_DIR}/Tirvolo-sample.dat)
set(TIRVOLO_SAMPLE_NAVDB_EDITION 1)
add_custom_command(
  OUTPUT ${TIRVOLO_SAMPLE_NAVDB}
  COMMAND tirvolo-cli navdb build --airports ${TIRVOLO_SAMPLE_NAVDB_CSV}
          --edition ${TIRVOLO_SAMPLE_NAVDB_EDITION} --output ${TIRVOLO_SAMPLE_NAVDB}
  DEPENDS tirvolo-cli ${TIRVOLO_SAMPLE_NAVDB_CSV}
  COMMENT "Building the sample waypoint database Tirvolo-sample.dat"
  VERBATIM)
add_custom_target(sample_navdb ALL DEPENDS ${TIRVOLO_SAMPLE_NAVDB})
