# `make package`: Debian packages, one per install component.
#   libquorvex1              the runtime library
#   libquorvex-dev           headers, CMake package, pkg-config file and the reference (.qch)
#   quorvex-designer-plugin  the Qt Designer plugin
# Configure with CMAKE_INSTALL_PREFIX=/usr (the Makefile's package target does) so that the
# library lands in Debian's multiarch folder.

set(QUORVEX_DEB_RUNTIME libquorvex${PROJECT_VERSION_MAJOR})
set(QUORVEX_DEB_DEVELOPMENT libquorvex-dev)
set(QUORVEX_DEB_DESIGNER quorvex-designer-plugin)

# The reference for Qt Creator and Qt Assistant sits beside Qt's own .qch files. It is there
# once `docs` has run; the package test checks that the package carries it.
if(DEFINED QT6_INSTALL_DOCS)
  set(quorvex_qch_destination ${QT6_INSTALL_DOCS})
else()
  set(quorvex_qch_destination ${CMAKE_INSTALL_DATADIR}/qt6/doc)
endif()
if(QUORVEX_DOCS_QCH)
  install(FILES ${QUORVEX_DOCS_QCH} DESTINATION ${quorvex_qch_destination} COMPONENT development OPTIONAL)
endif()

# Every Debian package carries its copyright and changelog in /usr/share/doc/<package>.
# The date of the build (or SOURCE_DATE_EPOCH's, for a reproducible one).
string(TIMESTAMP deb_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
foreach(component runtime development designer)
  string(TOUPPER ${component} upper)
  set(package ${QUORVEX_DEB_${upper}})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/${package}/changelog.Debian @ONLY)
  file(ARCHIVE_CREATE OUTPUT ${CMAKE_BINARY_DIR}/debian/${package}/changelog.Debian.gz
    PATHS ${CMAKE_BINARY_DIR}/debian/${package}/changelog.Debian FORMAT raw COMPRESSION GZip
    COMPRESSION_LEVEL 9)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/debian/${package}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VENDOR "Quorvex")
set(CPACK_PACKAGE_CONTACT "Quorvex maintainers <maintainers@users.noreply.c-seed-edaf4543.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL runtime development)
if(TARGET quorvex_designer)
  list(APPEND CPACK_COMPONENTS_ALL designer)
endif()
set(CPACK_DEB_COMPONENT_INSTALL ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps reads the Qt libraries each binary links and names their packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "Self-drawn Qt Widgets controls - runtime library
 Eight controls for Qt 6 Widgets programs: calendar, date box, tool bar,
 ribbon bar, notebook, pick list, option list and check list, with their
 property pages, form files and printing.")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${QUORVEX_DEB_RUNTIME})
# The shlibs file lets packages built against the library depend on it; the trigger runs
# ldconfig once after a whole installation.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers)

set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "Self-drawn Qt Widgets controls - development files
 Headers, CMake package and pkg-config file for building programs with the
 Quorvex controls, and their reference as a Qt help file for Qt Creator and
 Qt Assistant.")
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${QUORVEX_DEB_DEVELOPMENT})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# The headers include Qt's: building against them needs Qt's development files.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "qt6-base-dev (>= 6.4)")

set(CPACK_COMPONENT_DESIGNER_DESCRIPTION "Self-drawn Qt Widgets controls - Qt Designer plugin
 Puts the Quorvex controls in a group of their own in Qt Designer's widget
 box, with their property pages on the form's context menu.")
set(CPACK_COMPONENT_DESIGNER_DEPENDS runtime)
set(CPACK_DEBIAN_DESIGNER_PACKAGE_NAME ${QUORVEX_DEB_DESIGNER})
set(CPACK_DEBIAN_DESIGNER_PACKAGE_SECTION devel)
# The plugin links our library, which dpkg-shlibdeps cannot trace to a package: look there too.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})

include(CPack)
