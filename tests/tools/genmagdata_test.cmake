# Runs cmake/GenMagData.cmake on copies of the coefficient files in which one
# number (line 2 of IGRF10.COF, g(1,0)) is replaced, and checks that numbers a
# double cannot hold stop it with a message naming the file and line, while
# numbers at the ends of the range are taken.
#
#   cmake -DSOURCE_DIR=<source> -DWORK_DIR=<scratch folder> -P genmagdata_test.cmake

foreach(var SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "-D${var}=... is required")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(READ "${SOURCE_DIR}/data/IGRF10.COF" igrf)
string(FIND "${igrf}" "-29556.8" at)
if(at LESS 0)
  message(FATAL_ERROR "IGRF10.COF no longer holds -29556.8 on line 2")
endif()

set(failures 0)
function(run_case VALUE WANT_OK)
  string(REPLACE "  1  0  -29556.8 " "  1  0  ${VALUE} " text "${igrf}")
  set(cof "${WORK_DIR}/IGRF10.COF")
  file(COPY_FILE "${SOURCE_DIR}/data/WMM2005.COF" "${WORK_DIR}/WMM2005.COF")
  set(out "${WORK_DIR}/out.cpp")
  file(WRITE "${cof}" "${text}")
  file(REMOVE "${out}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}"
            "-DMODELS=IGRF-10|IGRF10.COF|13|8|2005|2009|days,WMM2005|WMM2005.COF|12|8|2005|2009|days"
            -DDATA_DIR=${WORK_DIR} -DOUTPUT=${out} -P ${SOURCE_DIR}/cmake/GenMagData.cmake
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  # CMake wraps its messages: compare with the white space folded.
  string(REGEX REPLACE "[ \n]+" " " err "${err}")
  if(WANT_OK)
    if(NOT rc EQUAL 0 OR NOT EXISTS "${out}")
      message(SEND_ERROR "${VALUE}: refused, but a double holds it: ${err}")
    else()
      file(READ "${out}" generated)
      string(FIND "${generated}" "{1, 0, ${VALUE}" found)
      if(found LESS 0)
        message(SEND_ERROR "${VALUE}: not written into the table as given")
      endif()
    endif()
  else()
    if(rc EQUAL 0)
      message(SEND_ERROR "${VALUE}: taken, but a double cannot hold it")
    else()
      string(FIND "${err}" "IGRF10.COF:2: '${VALUE}' is not a finite number within the range of a double" found)
      if(found LESS 0)
        message(SEND_ERROR "${VALUE}: refused without naming the line: ${err}")
      endif()
    endif()
    if(EXISTS "${out}")
      message(SEND_ERROR "${VALUE}: a table was written all the same")
    endif()
  endif()
endfunction()

# Too large (infinity), too small (0 or a denormal), absurd exponents.
foreach(bad 1e999 -1e309 1.8e308 1.7976931348623159e308 1E400 1e-999 -1e-308 0.0000001e-301
            1e99999999999999999999 1.0e+309)
  run_case("${bad}" FALSE)
endforeach()
# The ends of the range, and zeros written with any exponent.
foreach(good 1.7976931348623157e308 -1.0e308 1e-307 0.0e999 0e-999 123456.789e-3 -29556.8)
  run_case("${good}" TRUE)
endforeach()
