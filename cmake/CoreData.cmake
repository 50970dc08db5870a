# Build-time generated sources for tirvolo_core.

# Geomagnetic coefficient tables (IGRF-10 and WMM2005), generated from the
# published coefficient files in data/ by a CMake script, so editing a file
# regenerates the tables.
set(TIRVOLO_MAG_DATA_SCRIPT ${CMAKE_SOURCE_DIR}/cmake/GenMagData.cmake)
set(TIRVOLO_MAG_IGRF10_COF ${CMAKE_SOURCE_DIR}/data/IGRF10.COF)
set(TIRVOLO_MAG_WMM2005_COF ${CMAKE_SOURCE_DIR}/data/WMM2005.COF)
set(TIRVOLO_MAG_DATA_CPP ${CMAKE_CURRENT_BINARY_DIR}/generated/geomag_data.cpp)

add_custom_command(
  OUTPUT ${TIRVOLO_MAG_DATA_CPP}
  COMMAND ${CMAKE_COMMAND}
          -DIGRF10_COF=${TIRVOLO_MAG_IGRF10_COF}
          -DWMM2005_COF=${TIRVOLO_MAG_WMM2005_COF}
          -DOUTPUT=${TIRVOLO_MAG_DATA_CPP}
          -P ${TIRVOLO_MAG_DATA_SCRIPT}
  DEPENDS ${TIRVOLO_MAG_DATA_SCRIPT} ${TIRVOLO_MAG_IGRF10_COF} ${TIRVOLO_MAG_WMM2005_COF}
  COMMENT "Generating geomagnetic coefficient tables"
  VERBATIM)
target_sources(tirvolo_core PRIVATE ${TIRVOLO_MAG_DATA_CPP})
