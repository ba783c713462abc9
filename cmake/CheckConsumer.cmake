# Installs the built library into a scratch prefix, then configures, builds and runs the
# example consumer against it with find_package(Quorvex) and, separately, pkg-config.
set(prefix ${BUILD_DIR}/consumer-check/prefix)
set(consumer_build ${BUILD_DIR}/consumer-check/build)
file(REMOVE_RECURSE ${BUILD_DIR}/consumer-check)

include(${CMAKE_CURRENT_LIST_DIR}/RunChecked.cmake)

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
if(NOT last_output MATCHES "Form calendar: month 3, year 2004, day 5 \"Launch\", last month 9, flat")
  message(FATAL_ERROR "The form built by uic did not restore its calendar: ${last_output}")
endif()
if(NOT last_output MATCHES "Form items: tool bar 3, ribbon 3, notebook 3 tab 2, options 3, checks 3, pick list mode 2, date 36956, on the notebook On the page")
  message(FATAL_ERROR "The form built by uic did not restore its controls' items: ${last_output}")
endif()
# The Designer plugin is installed under Qt's plugin folder of the prefix.
file(GLOB_RECURSE installed_plugin ${prefix}/libquorvex_designer.so)
list(FILTER installed_plugin INCLUDE REGEX "/plugins/designer/")
if(NOT installed_plugin)
  message(FATAL_ERROR "The Designer plugin was not installed under ${prefix}")
endif()

# The gallery is installed with its form and runs from the prefix: its unattended session opens
# the form beside it, saves it and finds the reopened form identical.
file(GLOB_RECURSE installed_gallery ${prefix}/gallery)
list(FILTER installed_gallery INCLUDE REGEX "/quorvex/examples/gallery/gallery$")
if(NOT installed_gallery)
  message(FATAL_ERROR "The gallery was not installed under ${prefix}")
endif()
get_filename_component(gallery_dir "${installed_gallery}" DIRECTORY)
if(NOT EXISTS ${gallery_dir}/gallery.json)
  message(FATAL_ERROR "The gallery's form was not installed beside it in ${gallery_dir}")
endif()
run(${installed_gallery} --script ${BUILD_DIR}/consumer-check/gallery)
if(NOT EXISTS ${BUILD_DIR}/consumer-check/gallery/gallery-reloaded.png)
  message(FATAL_ERROR "The installed gallery left no pictures: ${last_output}")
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
