# Installs the libraries, their public headers, the command-line renderer, the viewer, the
# CMake package (qtzConfig.cmake with its version file and targets) and the pkg-config files
# (qtz.pc, and qtz-host-qt.pc and qtz-widgets.pc with the Qt host), and describes
# the Debian package that cpack makes.
include(CMakePackageConfigHelpers)

set(QTZ_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/qtz)

install(TARGETS qtz_core qtz_text qtz_codecs qtz_draw qtz_raster qtz_vector qtz_bitmap qtz_ui
                qtz_stdctrls qtz_platform qtz_base qtz_matrix qtz_plot3d qtz_controls qtz_io
                qtz_programs qtz_umbrella
  EXPORT qtzTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT qtzTargets NAMESPACE qtz:: DESTINATION ${QTZ_CMAKE_DIR})
if(TARGET plot3d-render)
  install(TARGETS plot3d-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET plot3d-view)
  install(TARGETS plot3d-view RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The host is a targets file of its own, so that qtz::qtz needs no Qt.
if(QTZ_BUILD_HOST)
  install(TARGETS qtz_host_qt
    EXPORT qtzHostQtTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(EXPORT qtzHostQtTargets NAMESPACE qtz:: DESTINATION ${QTZ_CMAKE_DIR})
  # The widgets build on the host, in a targets file of their own too.
  install(TARGETS qtz_widgets
    EXPORT qtzWidgetsTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  # A static build's plugin for programs that link the pack, with the widgets.
  # Qt's object library that imports it comes along, so that linking it is all it takes.
  if(TARGET qtz_designer_static)
    install(TARGETS qtz_designer_static qtz_designer_static_init EXPORT qtzWidgetsTargets
      ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
      OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/qtz-designer-static)
  endif()
  install(EXPORT qtzWidgetsTargets NAMESPACE qtz:: DESTINATION ${QTZ_CMAKE_DIR})
endif()

configure_package_config_file(cmake/qtzConfig.cmake.in ${PROJECT_BINARY_DIR}/qtzConfig.cmake
  INSTALL_DESTINATION ${QTZ_CMAKE_DIR})
# Within one major version every release can replace an older one.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/qtzConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/qtzConfig.cmake ${PROJECT_BINARY_DIR}/qtzConfigVersion.cmake
  DESTINATION ${QTZ_CMAKE_DIR})

# pkg-config: relocatable, found from wherever the file is. The flags name no include folder
# of another package, as the public headers include none but Qt's, which Qt6Widgets brings.
# So the libraries the pack links are named by their link flags rather than required as
# packages: on every link line for static libraries, only for a static link for shared ones.
file(RELATIVE_PATH QTZ_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" QTZ_PC_TO_PREFIX "${QTZ_PC_TO_PREFIX}")
execute_process(
  COMMAND ${PKG_CONFIG_EXECUTABLE} --libs freetype2 fontconfig libpng libjpeg cairo tbb libzip
  OUTPUT_VARIABLE QTZ_PC_DEPENDENCY_LIBS OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(BUILD_SHARED_LIBS)
  set(QTZ_PC_LIBS "")
  set(QTZ_PC_LIBS_PRIVATE "Libs.private: ${QTZ_PC_DEPENDENCY_LIBS}")
else()
  set(QTZ_PC_LIBS "${QTZ_PC_DEPENDENCY_LIBS}")
  set(QTZ_PC_LIBS_PRIVATE "")
endif()
set(QTZ_PC_FILES qtz)
if(QTZ_BUILD_HOST)
  list(APPEND QTZ_PC_FILES qtz-host-qt qtz-widgets)
endif()
foreach(_qtz_pc IN LISTS QTZ_PC_FILES)
  configure_file(cmake/${_qtz_pc}.pc.in ${PROJECT_BINARY_DIR}/${_qtz_pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${_qtz_pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

# cpack -G DEB: one development package with the libraries, headers and package files. Its
# Depends come from dpkg-shlibdeps, so they name Debian's runtime packages of what the shared
# libraries link (libfreetype6, libfontconfig1, libpng16-16, libcairo2, libzip4, the Qt 6 libraries, ...); what a
# consumer needs to build against it is recommended.
set(CPACK_PACKAGE_NAME libqtz-dev)
set(CPACK_PACKAGE_VENDOR "qtz developers")
set(CPACK_PACKAGE_CONTACT "qtz developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The classic UI face is laid out in Liberation Sans Narrow.
set(QTZ_DEB_RECOMMENDS "fonts-liberation, pkg-config, libfreetype-dev, libfontconfig-dev")
string(APPEND QTZ_DEB_RECOMMENDS ", libpng-dev, libjpeg-dev, libcairo2-dev, libtbb-dev, libzip-dev")
if(QTZ_BUILD_HOST)
  string(APPEND QTZ_DEB_RECOMMENDS ", qt6-base-dev")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${QTZ_DEB_RECOMMENDS}")
set(CPACK_GENERATOR DEB)
include(CPack)
