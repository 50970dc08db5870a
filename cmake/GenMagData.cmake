# Turns the published geomagnetic coefficient files into C++ tables.
#
# Run as a script:
#   cmake -DIGRF10_COF=<IGRF10.COF> -DWMM2005_COF=<WMM2005.COF> -DOUTPUT=<file.cpp> -P GenMagData.cmake
#
# A coefficient file has one header line (epoch, model name, remarks), then one
# line per coefficient: degree n, order m, g, h, g-dot, h-dot. A line of nines
# ends the file (WMM style); blank lines are ignored. Each model keeps its main
# field up to its own highest degree and its secular variation up to degree 8;
# every (n, m) of those degrees must be present exactly once, h(n, 0) must be 0,
# every number must be a finite double as written (no 1e999), and anything the
# parser does not recognise stops the build with the file and line.

cmake_minimum_required(VERSION 3.25)

foreach(var IGRF10_COF WMM2005_COF OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "GenMagData.cmake: -D${var}=... is required")
  endif()
endforeach()

set(MAG_SECULAR_DEGREE 8)
set(MAG_NUMBER "[-+]?[0-9]+(\\.[0-9]*)?([eE][-+]?[0-9]+)?")
set(MAG_ZERO "^[-+]?0*(\\.0*)?([eE][-+]?[0-9]+)?$")
# Largest finite double, 1.7976931348623157e308: its first 17 significant digits.
set(MAG_DOUBLE_MAX_DIGITS "17976931348623157")

# Stops the build unless NUMBER (matching MAG_NUMBER) is a finite double that
# the compiler takes as written: not beyond the largest double (1e999 would
# become infinity) and, when not zero, not below the smallest normal one
# (1e-999 would become 0).
function(mag_check_range NUMBER WHERE)
  set(message "${WHERE}: '${NUMBER}' is not a finite number within the range of a double")
  if(NUMBER MATCHES "${MAG_ZERO}")
    return()
  endif()
  string(REGEX MATCH "^[-+]?([0-9]+)(\\.([0-9]*))?([eE]([-+]?)([0-9]+))?$" _ "${NUMBER}")
  set(int_part "${CMAKE_MATCH_1}")
  set(frac_part "${CMAKE_MATCH_3}")
  set(exp_sign "${CMAKE_MATCH_5}")
  string(REGEX REPLACE "^0+" "" exp_digits "${CMAKE_MATCH_6}")
  if(exp_digits STREQUAL "")
    set(exp_digits 0)
  endif()
  string(LENGTH "${exp_digits}" exp_length)
  if(exp_length GREATER 6)
    message(FATAL_ERROR "${message}")
  endif()
  set(exponent "${exp_sign}${exp_digits}")
  set(digits "${int_part}${frac_part}")
  string(REGEX REPLACE "^0+" "" stripped "${digits}")
  string(LENGTH "${digits}" digits_length)
  string(LENGTH "${stripped}" stripped_length)
  math(EXPR first_nonzero "${digits_length} - ${stripped_length}")
  string(LENGTH "${int_part}" int_length)
  # Decimal exponent of the first significant digit.
  math(EXPR magnitude "${int_length} - 1 - ${first_nonzero} + ${exponent}")
  if(magnitude GREATER 308 OR magnitude LESS -307)
    message(FATAL_ERROR "${message}")
  endif()
  if(magnitude EQUAL 308)
    string(SUBSTRING "${digits}" ${first_nonzero} -1 significant)
    string(APPEND significant "00000000000000000")
    string(SUBSTRING "${significant}" 0 17 significant)
    if(significant STRGREATER MAG_DOUBLE_MAX_DIGITS)
      message(FATAL_ERROR "${message}")
    endif()
  endif()
endfunction()

# Reads FILE (whose header must contain HEADER_NAME) and appends to the variable
# named by OUT_VAR the C++ definitions of <ARRAY>Main (degrees 1..MAIN_DEGREE)
# and <ARRAY>Secular (degrees 1..MAG_SECULAR_DEGREE).
function(mag_convert FILE HEADER_NAME MAIN_DEGREE ARRAY OUT_VAR)
  if(NOT EXISTS "${FILE}")
    message(FATAL_ERROR "${FILE}: coefficient file not found")
  endif()
  file(STRINGS "${FILE}" lines)
  list(LENGTH lines line_count)
  if(line_count EQUAL 0)
    message(FATAL_ERROR "${FILE}: empty coefficient file")
  endif()

  list(GET lines 0 header)
  string(REPLACE "\r" "" header "${header}")
  if(NOT header MATCHES "${HEADER_NAME}")
    message(FATAL_ERROR "${FILE}: header '${header}' does not name ${HEADER_NAME}")
  endif()
  string(STRIP "${header}" header)

  set(main_rows "")
  set(secular_rows "")
  set(main_count 0)
  set(secular_count 0)
  set(line_no 1)
  math(EXPR last_index "${line_count} - 1")
  foreach(i RANGE 1 ${last_index})
    math(EXPR line_no "${i} + 1")
    list(GET lines ${i} line)
    string(REPLACE "\r" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    if(line MATCHES "^9999")
      break()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(LENGTH fields field_count)
    if(NOT field_count EQUAL 6)
      message(FATAL_ERROR "${FILE}:${line_no}: not a coefficient line: '${line}'")
    endif()
    list(GET fields 0 n)
    list(GET fields 1 m)
    list(GET fields 2 g)
    list(GET fields 3 h)
    list(GET fields 4 gdot)
    list(GET fields 5 hdot)
    if(NOT n MATCHES "^[0-9]+$" OR NOT m MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${FILE}:${line_no}: not a coefficient line: '${line}'")
    endif()
    foreach(var IN ITEMS g h gdot hdot)
      if(NOT ${var} MATCHES "^${MAG_NUMBER}$")
        message(FATAL_ERROR "${FILE}:${line_no}: '${${var}}' is not a number")
      endif()
      mag_check_range("${${var}}" "${FILE}:${line_no}")
      # A C++ literal without a point or exponent would be an integer (octal
      # with a leading zero).
      if(NOT ${var} MATCHES "[.eE]")
        string(APPEND ${var} ".0")
      endif()
    endforeach()
    # Leading zeros would make C++ read the degree as octal.
    math(EXPR n "${n}")
    math(EXPR m "${m}")
    if(n LESS 1 OR m GREATER n)
      message(FATAL_ERROR "${FILE}:${line_no}: invalid degree/order ${n} ${m}")
    endif()
    if(m EQUAL 0 AND (NOT h MATCHES "${MAG_ZERO}" OR NOT hdot MATCHES "${MAG_ZERO}"))
      message(FATAL_ERROR "${FILE}:${line_no}: h(${n},0) must be 0")
    endif()
    if(DEFINED seen_${n}_${m})
      message(FATAL_ERROR "${FILE}:${line_no}: coefficient ${n} ${m} given twice")
    endif()
    set(seen_${n}_${m} TRUE)
    if(n GREATER MAIN_DEGREE)
      continue()
    endif()
    string(APPEND main_rows "    {${n}, ${m}, ${g}, ${h}},\n")
    math(EXPR main_count "${main_count} + 1")
    if(NOT n GREATER MAG_SECULAR_DEGREE)
      string(APPEND secular_rows "    {${n}, ${m}, ${gdot}, ${hdot}},\n")
      math(EXPR secular_count "${secular_count} + 1")
    endif()
  endforeach()

  foreach(n RANGE 1 ${MAIN_DEGREE})
    foreach(m RANGE 0 ${n})
      if(NOT DEFINED seen_${n}_${m})
        message(FATAL_ERROR "${FILE}: coefficient ${n} ${m} is missing")
      endif()
    endforeach()
  endforeach()

  # (N + 1)(N + 2)/2 - 1 pairs (n, m) with 1 <= n <= N, 0 <= m <= n.
  math(EXPR want_main "(${MAIN_DEGREE} + 1) * (${MAIN_DEGREE} + 2) / 2 - 1")
  math(EXPR want_secular "(${MAG_SECULAR_DEGREE} + 1) * (${MAG_SECULAR_DEGREE} + 2) / 2 - 1")
  if(NOT main_count EQUAL want_main OR NOT secular_count EQUAL want_secular)
    message(FATAL_ERROR "${FILE}: ${main_count} main / ${secular_count} secular coefficients, "
                        "expected ${want_main} / ${want_secular}")
  endif()

  set(text "${${OUT_VAR}}")
  string(APPEND text
    "// ${header}\n"
    "// main field, degrees 1..${MAIN_DEGREE}: n, m, g, h (nT)\n"
    "const MagCoefficient ${ARRAY}Main[${main_count}] = {\n${main_rows}};\n"
    "// secular variation, degrees 1..${MAG_SECULAR_DEGREE}: n, m, g-dot, h-dot (nT per year)\n"
    "const MagCoefficient ${ARRAY}Secular[${secular_count}] = {\n${secular_rows}};\n\n")
  set(${OUT_VAR} "${text}" PARENT_SCOPE)
endfunction()

get_filename_component(igrf_name "${IGRF10_COF}" NAME)
get_filename_component(wmm_name "${WMM2005_COF}" NAME)
set(body "")
mag_convert("${IGRF10_COF}" "IGRF-10" 13 IGRF10 body)
mag_convert("${WMM2005_COF}" "WMM-2005" 12 WMM2005 body)

set(content
"// Generated at build time by cmake/GenMagData.cmake from data/${igrf_name}
// and data/${wmm_name}. Do not edit: edit the coefficient files instead.

#include \"core/geomag.h\"

namespace tirvolo::magdata {

${body}}  // namespace tirvolo::magdata
")

# Written in one step, and only when it changed, so a failed run leaves no
# half-written file and an unchanged table does not trigger a recompile.
file(WRITE "${OUTPUT}.tmp" "${content}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
