# Build-time generated sources for tirvolo_core.

# Geomagnetic models, in the order whose place the settings store (0 IGRF-10,
# 1 WMM2005, 2 WMM2025). One line per model:
#   NAME|coefficient file in data/|main degree|secular degree|first year|last year|time
# (see cmake/GenMagData.cmake). The tables are generated from the published
# coefficient files, so editing a file regenerates them.
set(TIRVOLO_MAG_MODELS
    "IGRF-10|IGRF10.COF|13|8|2005|2009|days"
    "WMM2005|WMM2005.COF|12|8|2005|2009|days"
    "WMM2025|WMM2025.COF|12|12|2025|2029|decimal-year")

set(TIRVOLO_MAG_DATA_SCRIPT ${CMAKE_SOURCE_DIR}/cmake/GenMagData.cmake)
set(TIRVOLO_MAG_DATA_CPP ${CMAKE_CURRENT_BINARY_DIR}/generated/geomag_data.cpp)
set(TIRVOLO_MAG_COF_FILES "")
foreach(model IN LISTS TIRVOLO_MAG_MODELS)
  string(REPLACE "|" ";" fields "${model}")
  list(GET fields 1 file)
  list(APPEND TIRVOLO_MAG_COF_FILES ${CMAKE_SOURCE_DIR}/data/${file})
endforeach()
list(JOIN TIRVOLO_MAG_MODELS "," TIRVOLO_MAG_MODEL_ARG)

add_custom_command(
  OUTPUT ${TIRVOLO_MAG_DATA_CPP}
  COMMAND ${CMAKE_COMMAND}
          "-DMODELS=${TIRVOLO_MAG_MODEL_ARG}"
          -DDATA_DIR=${CMAKE_SOURCE_DIR}/data
          -DOUTPUT=${TIRVOLO_MAG_DATA_CPP}
          -P ${TIRVOLO_MAG_DATA_SCRIPT}
  DEPENDS ${TIRVOLO_MAG_DATA_SCRIPT} ${TIRVOLO_MAG_COF_FILES} ${CMAKE_SOURCE_DIR}/cmake/CoreData.cmake
  COMMENT "Generating geomagnetic coefficient tables"
  VERBATIM)
target_sources(tirvolo_core PRIVATE ${TIRVOLO_MAG_DATA_CPP})
