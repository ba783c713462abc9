# Installs the built library into a scratch prefix, then configures, builds and runs the
# example consumer against it with find_package(Quorvex) and, separately, pkg-config.
set(prefix ${BUILD_DIR}/consumer-check/prefix)
set(consumer_build ${BUILD_DIR}/consumer-check/build)
file(REMOVE_RECURSE ${BUILD_DIR}/consumer-check)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Failed: ${ARGN}\n${out}\n${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/consumer -B ${consumer_build}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${consumer_build})
run(${consumer_build}/consumer)
message(STATUS "consumer: ${last_output}")
if(NOT last_output MATCHES "Quorvex.Calendar")
  message(FATAL_ERROR "The consumer did not list the Calendar class: ${last_output}")
endif()
# The Designer form: State brings month and caption, the Year set after it wins.
if(NOT last_output MATCHES "Form calendar: month 3, year 2004, day 5 \"Launch\"")
  message(FATAL_ERROR "The form built by uic did not restore its calendar: ${last_output}")
endif()
# The Designer plugin is installed under Qt's plugin folder of the prefix.
file(GLOB_RECURSE installed_plugin ${prefix}/libquorvex_designer.so)
list(FILTER installed_plugin INCLUDE REGEX "/plugins/designer/")
if(NOT installed_plugin)
  message(FATAL_ERROR "The Designer plugin was not installed under ${prefix}")
endif()

find_program(PKG_CONFIG pkg-config)
if(PKG_CONFIG)
  file(GLOB pc_file ${prefix}/lib*/pkgconfig/quorvex.pc ${prefix}/lib/*/pkgconfig/quorvex.pc)
  get_filename_component(pc_dir "${pc_file}" DIRECTORY)
  set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
  run(${PKG_CONFIG} --cflags --libs quorvex)
  if(NOT last_output MATCHES "-lquorvex")
    message(FATAL_ERROR "pkg-config gave: ${last_output}")
  endif()
endif()
