# The install test of `make package`: unpacks the packages of PACKAGE_DIR with dpkg-deb -x into a
# scratch root, builds and runs examples/consumer against the development package there, loads
# the Designer plugin from its packaged path, and runs lintian (when installed) on the packages.
#   cmake -DSOURCE_DIR=<checkout> -DPACKAGE_DIR=<build>/packages -P cmake/CheckPackages.cmake
include(${CMAKE_CURRENT_LIST_DIR}/RunChecked.cmake)

file(GLOB packages ${PACKAGE_DIR}/*.deb)
foreach(name libquorvex1 libquorvex-dev quorvex-designer-plugin)
  file(GLOB package ${PACKAGE_DIR}/${name}_*.deb)
  if(NOT package)
    message(FATAL_ERROR "No ${name} package in ${PACKAGE_DIR}")
  endif()
endforeach()

run(mktemp -d)
string(STRIP "${last_output}" scratch)
message(STATUS "scratch root: ${scratch} (left behind when a check fails)")
set(root ${scratch}/root)
foreach(package IN LISTS packages)
  run(dpkg-deb -x ${package} ${root})
endforeach()
run(dpkg-architecture -qDEB_HOST_MULTIARCH)
string(STRIP "${last_output}" multiarch)
set(libdir ${root}/usr/lib/${multiarch})

# The development package carries the reference for Qt Creator.
if(NOT EXISTS ${root}/usr/share/qt6/doc/quorvex.qch)
  message(FATAL_ERROR "libquorvex-dev carries no quorvex.qch")
endif()

# A program outside the tree finds the library by its CMake package in the scratch root.
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/consumer -B ${scratch}/consumer
    -DCMAKE_PREFIX_PATH=${root}/usr -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${scratch}/consumer)
set(ENV{QT_QPA_PLATFORM} offscreen)
run(${scratch}/consumer/consumer)
message(STATUS "consumer: ${last_output}")
if(NOT last_output MATCHES "Quorvex.Calendar" OR NOT last_output MATCHES "Form calendar: month 3, year 2004")
  message(FATAL_ERROR "The consumer built against the package did not run as it should: ${last_output}")
endif()

# The plugin loads from where the package puts it and finds the library by its own run path.
set(plugin ${libdir}/qt6/plugins/designer/libquorvex_designer.so)
if(NOT EXISTS ${plugin})
  message(FATAL_ERROR "The Designer plugin is not at ${plugin}")
endif()
run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/plugincheck -B ${scratch}/plugincheck -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${scratch}/plugincheck)
run(${scratch}/plugincheck/plugincheck ${plugin})
string(REPLACE "\n" " " offered "${last_output}")
message(STATUS "plugin offers: ${offered}")
foreach(control Calendar DateBox ToolBar RibbonBar NoteBook PickList OptionList CheckList)
  if(NOT last_output MATCHES "${control}")
    message(FATAL_ERROR "The packaged plugin does not offer ${control}: ${offered}")
  endif()
endforeach()

find_program(LINTIAN lintian)
if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --fail-on error ${packages} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "lintian:\n${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lintian found errors:\n${out}\n${err}")
  endif()
else()
  message(STATUS "lintian is not installed: the packages were not linted")
endif()
file(REMOVE_RECURSE ${scratch})
