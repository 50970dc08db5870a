# Turns the published geomagnetic coefficient files into C++ tables, one per
# model, and the list of models the program offers.
#
# Run as a script:
#   cmake -DMODELS=<model>,<model>,... -DDATA_DIR=<folder of the files> -DOUTPUT=<file.cpp>
#         -P GenMagData.cmake
# where each <model> is NAME|FILE|MAIN_DEGREE|SECULAR_DEGREE|FIRST_YEAR|LAST_YEAR|TIME:
# the name the program shows ("WMM2025"), the coefficient file in DATA_DIR, the
# highest degree of its main field and of its secular variation, the first and
# last year of the dates it is offered for, and how its time is counted: "days"
# (whole days from 1 January of the epoch year over 365.25) or "decimal-year"
# (year plus the elapsed fraction of its days, minus the epoch). Models keep
# the order given: their place in the list is the number the settings store.
#
# A coefficient file has one header line (epoch, model name, remarks), then one
# line per coefficient: degree n, order m, g, h, g-dot, h-dot. A line of nines
# ends the file (WMM style); blank lines are ignored. Each model keeps its main
# field up to its own highest degree and its secular variation up to its
# secular degree; every (n, m) of those degrees must be present exactly once,
# h(n, 0) must be 0, every number must be a finite double as written (no
# 1e999), and anything the parser does not recognise stops the build with the
# file and line.

cmake_minimum_required(VERSION 3.25)

foreach(var MODELS DATA_DIR OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "GenMagData.cmake: -D${var}=... is required")
  endif()
endforeach()

# The tables of the program hold degrees up to 13.
set(MAG_MAX_DEGREE 13)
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

# Reads FILE (whose header must name the model, with or without a hyphen) and
# appends to the variable named by OUT_VAR the C++ definitions of <ARRAY>Main
# (degrees 1..MAIN_DEGREE) and <ARRAY>Secular (degrees 1..SECULAR_DEGREE). The
# variable named by EPOCH_VAR receives the epoch of the header.
function(mag_convert FILE HEADER_NAME MAIN_DEGREE SECULAR_DEGREE ARRAY OUT_VAR EPOCH_VAR)
  set(MAG_SECULAR_DEGREE ${SECULAR_DEGREE})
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
  string(REPLACE "-" "" bare_header "${header}")
  string(REPLACE "-" "" bare_name "${HEADER_NAME}")
  string(FIND "${bare_header}" "${bare_name}" named)
  if(named LESS 0)
    message(FATAL_ERROR "${FILE}: header '${header}' does not name ${HEADER_NAME}")
  endif()
  string(STRIP "${header}" header)
  if(NOT header MATCHES "^([0-9]+)\\.0*[ \t]")
    message(FATAL_ERROR "${FILE}: header '${header}' does not begin with a whole-year epoch")
  endif()
  set(${EPOCH_VAR} "${CMAKE_MATCH_1}" PARENT_SCOPE)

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
  set(MAG_LAST_MAIN_COUNT ${main_count} PARENT_SCOPE)
  set(MAG_LAST_SECULAR_COUNT ${secular_count} PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" models "${MODELS}")
set(body "")
set(list_rows "")
set(files "")
set(model_count 0)
foreach(model IN LISTS models)
  string(REPLACE "|" ";" fields "${model}")
  list(LENGTH fields field_count)
  if(NOT field_count EQUAL 7)
    message(FATAL_ERROR "GenMagData.cmake: '${model}' is not NAME|FILE|MAIN|SECULAR|FIRST|LAST|TIME")
  endif()
  list(GET fields 0 name)
  list(GET fields 1 file)
  list(GET fields 2 main_degree)
  list(GET fields 3 secular_degree)
  list(GET fields 4 first_year)
  list(GET fields 5 last_year)
  list(GET fields 6 time)
  foreach(var main_degree secular_degree first_year last_year)
    if(NOT ${var} MATCHES "^[1-9][0-9]*$")
      message(FATAL_ERROR "GenMagData.cmake: ${name}: ${var} '${${var}}' is not a whole number")
    endif()
  endforeach()
  if(main_degree GREATER MAG_MAX_DEGREE OR secular_degree GREATER main_degree)
    message(FATAL_ERROR "GenMagData.cmake: ${name}: degrees ${main_degree}/${secular_degree} "
                        "(at most ${MAG_MAX_DEGREE}, secular not above main)")
  endif()
  if(last_year LESS first_year)
    message(FATAL_ERROR "GenMagData.cmake: ${name}: years ${first_year} to ${last_year}")
  endif()
  if(time STREQUAL "days")
    set(time_rule "MagTime::DaysOver365_25")
  elseif(time STREQUAL "decimal-year")
    set(time_rule "MagTime::DecimalYear")
  else()
    message(FATAL_ERROR "GenMagData.cmake: ${name}: time '${time}' is neither days nor decimal-year")
  endif()
  string(MAKE_C_IDENTIFIER "${name}" array)
  string(REPLACE "_" "" array "${array}")
  mag_convert("${DATA_DIR}/${file}" "${name}" ${main_degree} ${secular_degree} ${array} body epoch)
  string(APPEND list_rows
    "    {\"${name}\", ${epoch}, ${main_degree}, ${secular_degree}, ${first_year}, ${last_year}, "
    "${time_rule},\n     ${array}Main, ${MAG_LAST_MAIN_COUNT}, ${array}Secular, ${MAG_LAST_SECULAR_COUNT}},\n")
  list(APPEND files "data/${file}")
  math(EXPR model_count "${model_count} + 1")
endforeach()
if(model_count EQUAL 0)
  message(FATAL_ERROR "GenMagData.cmake: no model given")
endif()
list(JOIN files ", " file_names)

set(content
"// Generated at build time by cmake/GenMagData.cmake from ${file_names}.
// Do not edit: edit the coefficient files, or the model list in
// cmake/CoreData.cmake, instead.

#include \"core/geomag.h\"

namespace tirvolo::magdata {

${body}const MagModelData Models[] = {
${list_rows}};
const int ModelCount = ${model_count};

}  // namespace tirvolo::magdata
")

# Written in one step, and only when it changed, so a failed run leaves no
# half-written file and an unchanged table does not trigger a recompile.
file(WRITE "${OUTPUT}.tmp" "${content}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
