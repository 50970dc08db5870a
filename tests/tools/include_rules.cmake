# The include directions between the source folders: the dependencies run one
# way, so
#   app          includes nothing from navdb or calculators (main() installs
#                the calculator windows and the waypoint database);
#   net          includes nothing from app;
#   core         includes nothing from the other folders;
#   calculators  (the calculations, not their windows *_window.* nor the
#                window registry) include nothing from app.
# Only #include lines count; the folders are the subfolders of src.
#
#   cmake -DSOURCE_DIR=<src> -P include_rules.cmake
# lists every forbidden include and fails when there is one.
cmake_minimum_required(VERSION 3.25)

# The forbidden includes under src_dir, one "file:line: #include <name>
# (folder must not include folder)" entry each, in file order.
function(tirvolo_forbidden_includes src_dir out_var)
  file(GLOB folders RELATIVE ${src_dir} LIST_DIRECTORIES true ${src_dir}/*)
  set(project_folders "")
  foreach(f IN LISTS folders)
    if(IS_DIRECTORY ${src_dir}/${f})
      list(APPEND project_folders ${f})
    endif()
  endforeach()

  set(found "")
  file(GLOB_RECURSE sources RELATIVE ${src_dir} ${src_dir}/*.h ${src_dir}/*.cpp ${src_dir}/*.h.in
       ${src_dir}/*.cpp.in)
  list(SORT sources)
  foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" from ${source})
    set(forbidden "")
    if(from STREQUAL "app")
      set(forbidden navdb calculators)
    elseif(from STREQUAL "net")
      set(forbidden app)
    elseif(from STREQUAL "core")
      set(forbidden ${project_folders})
      list(REMOVE_ITEM forbidden core)
    elseif(from STREQUAL "calculators" AND NOT source MATCHES "(_window|/window_registry)\\.(h|cpp)$")
      set(forbidden app)
    endif()
    if(NOT forbidden)
      continue()
    endif()

    file(STRINGS ${src_dir}/${source} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        set(name ${CMAKE_MATCH_1})
        string(REGEX MATCH "^[^/]+" to ${name})
        if(name MATCHES "/" AND to IN_LIST forbidden)
          list(APPEND found "${source}:${number}: #include ${name} (${from} must not include ${to})")
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DEFINED SOURCE_DIR)
    message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<src> -P include_rules.cmake")
  endif()
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/app)
    message(FATAL_ERROR "${SOURCE_DIR} holds no source folders")
  endif()
  tirvolo_forbidden_includes(${SOURCE_DIR} found)
  list(LENGTH found count)
  if(count GREATER 0)
    list(JOIN found "\n" text)
    message(FATAL_ERROR "${count} forbidden include(s):\n${text}")
  endif()
  message(STATUS "No forbidden include")
endif()
