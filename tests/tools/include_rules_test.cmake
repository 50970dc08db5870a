# The include-direction check finds each kind of forbidden include, and only
# those: a small source tree written to WORK_DIR with one of each, beside the
# includes the directions allow.
#   cmake -DWORK_DIR=<folder> -P include_rules_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/include_rules.cmake)

set(src ${WORK_DIR}/src)
file(REMOVE_RECURSE ${WORK_DIR})
function(source path)
  list(JOIN ARGN "\n" text)
  file(WRITE ${src}/${path} "${text}\n")
endfunction()

source(app/menu.cpp
  "#include \"app/menu.h\""
  "#include <QLabel>"
  "// #include \"navdb/database.h\" (a comment)"
  "#include \"navdb/database.h\""
  "#include \"core/angles.h\""
  "  #  include <calculators/wind_calc.h>")
source(app/menu.h "#pragma once" "#include <vector>")
source(navdb/database.cpp "#include \"app/globals.h\"" "#include \"navdb/database.h\"")
source(net/fetch.cpp "#include \"net/fetch.h\"" "#include \"core/angles.h\"" "#include \"app/links.h\"")
source(core/angles.h "#pragma once" "#include <cmath>" "#include \"core/numtext.h\"")
source(core/sun.cpp "#include \"core/sun.h\"" "#include <GeographicLib/Geodesic.hpp>" "#include \"weather/metar.h\"")
source(calculators/wind_calc.cpp "#include \"calculators/wind_calc.h\"" "#include \"pictures/wind_picture.h\""
       "#include \"app/globals.h\"")
source(calculators/wind_window.cpp "#include \"calculators/wind_window.h\"" "#include \"app/calcwindow.h\"")
source(calculators/window_registry.h "#include \"app/calcform.h\"")
source(cli/wind_command.cpp "#include \"calculators/wind_calc.h\"" "#include \"navdb/navdb.h\"")
source(weather/metar.h "#pragma once")
source(pictures/wind_picture.h "#pragma once")

tirvolo_forbidden_includes(${src} found)
set(expected
  "app/menu.cpp:4: #include navdb/database.h (app must not include navdb)"
  "app/menu.cpp:6: #include calculators/wind_calc.h (app must not include calculators)"
  "calculators/wind_calc.cpp:3: #include app/globals.h (calculators must not include app)"
  "core/sun.cpp:3: #include weather/metar.h (core must not include weather)"
  "net/fetch.cpp:3: #include app/links.h (net must not include app)")
if(NOT found STREQUAL expected)
  list(JOIN found "\n  " got)
  list(JOIN expected "\n  " want)
  message(FATAL_ERROR "found:\n  ${got}\nexpected:\n  ${want}")
endif()

