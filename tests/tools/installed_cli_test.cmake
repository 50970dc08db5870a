# The installed tirvolo-cli: installed under a scratch prefix, it finds its
# network module there (a bad location is then refused by the module's check,
# status 2), a calculator command loads no Qt library, and without the module
# the weather command says so (status 1) while the calculators still work.
#
#   cmake -DBUILD_DIR=<build tree> -DWORK_DIR=<scratch folder> -P installed_cli_test.cmake

foreach(var BUILD_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "-D${var}=... is required")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${WORK_DIR}/usr"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
set(cli "${WORK_DIR}/usr/bin/tirvolo-cli")
file(GLOB module "${WORK_DIR}/usr/lib*/tirvolo/tirvolo-cli-net.so" "${WORK_DIR}/usr/lib/*/tirvolo/tirvolo-cli-net.so")
if(NOT module)
  message(FATAL_ERROR "no tirvolo-cli-net.so installed under ${WORK_DIR}/usr/lib")
endif()

set(failures 0)
function(expect WHAT STATUS PATTERN)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status STREQUAL "${STATUS}" OR NOT "${out}${err}" MATCHES "${PATTERN}")
    message(SEND_ERROR "${WHAT}: status ${status}, output:\n${out}${err}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  endif()
endfunction()

expect("module found" 2 "ICAO must be four letters" "${cli}" weather LF1G)
expect("speed" 0 "\"tas\":473" "${cli}" speed --cas 280 --fl 350 --json)
execute_process(COMMAND "${CMAKE_COMMAND}" -E env LD_DEBUG=libs "${cli}" speed --cas 280 --fl 350
                OUTPUT_QUIET ERROR_VARIABLE loaded)
if(NOT loaded MATCHES "calling init: [^\n]*libc\\.so" OR loaded MATCHES "libQt6")
  message(SEND_ERROR "a calculator command loads Qt, or LD_DEBUG told nothing:\n${loaded}")
  math(EXPR failures "${failures} + 1")
endif()
file(REMOVE ${module})
expect("module missing" 1 "network module" "${cli}" weather LFPG)
expect("speed without the module" 0 "\"tas\":473" "${cli}" speed --cas 280 --fl 350 --json)

file(REMOVE_RECURSE "${WORK_DIR}")
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} check(s) failed")
endif()
