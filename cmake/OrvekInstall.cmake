# Install rules, the CMake package, the pkg-config file and the Debian
# packages (cpack). Included from the top-level CMakeLists.txt after every
# target exists.
include(CMakePackageConfigHelpers)

get_property(orv_libraries GLOBAL PROPERTY ORV_LIBRARIES)
get_property(orv_headers GLOBAL PROPERTY ORV_PUBLIC_HEADERS)
set(orv_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/OrvekTabControl)

install(TARGETS ${orv_libraries} orv_screen orv_platform orv_tabcontrol_all EXPORT OrvekTabControlTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libdev
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libdev
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT libdev
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orvek)
foreach(header IN LISTS orv_headers)
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/orvek/${dir} COMPONENT libdev)
endforeach()
install(EXPORT OrvekTabControlTargets NAMESPACE Orvek:: DESTINATION ${orv_cmake_dir} COMPONENT libdev)

# The configured values the package file needs, as CMake booleans.
if(ORV_BUILD_SDL AND TARGET orv_backend_sdl)
  set(ORV_BUILD_SDL_VALUE ON)
else()
  set(ORV_BUILD_SDL_VALUE OFF)
endif()
if(BUILD_SHARED_LIBS)
  set(BUILD_SHARED_LIBS_VALUE ON)
else()
  set(BUILD_SHARED_LIBS_VALUE OFF)
endif()
configure_package_config_file(cmake/OrvekTabControlConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/OrvekTabControlConfig.cmake INSTALL_DESTINATION ${orv_cmake_dir})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/OrvekTabControlConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/OrvekTabControlConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/OrvekTabControlConfigVersion.cmake
              cmake/OrvekDependencies.cmake
        DESTINATION ${orv_cmake_dir} COMPONENT libdev)

# pkg-config: the libraries in link order (each before what it uses: the
# libraries were defined dependencies first), then the system libraries.
# The headless screen registers itself beside the symbol named first
# (platform/backend/Screen.h).
set(ORV_PC_LIBS "-Wl,--undefined=OrvBackendScreens")
set(orv_link_order ${orv_libraries})
list(REVERSE orv_link_order)
foreach(lib IN LISTS orv_link_order)
  if(lib STREQUAL "orv_backend_sdl" AND NOT BUILD_SHARED_LIBS)
    # The SDL2 screen registers itself from a static initialiser.
    string(APPEND ORV_PC_LIBS " -Wl,--whole-archive -l${lib} -Wl,--no-whole-archive")
  else()
    string(APPEND ORV_PC_LIBS " -l${lib}")
  endif()
endforeach()
string(STRIP "${ORV_PC_LIBS}" ORV_PC_LIBS)
set(ORV_PC_REQUIRES "freetype2 harfbuzz fribidi fontconfig libpng")
if(ORV_BUILD_SDL_VALUE)
  string(APPEND ORV_PC_REQUIRES " sdl2")
endif()
if(ORV_SYSTEMD_FOUND)
  string(APPEND ORV_PC_REQUIRES " libsystemd")
endif()
configure_file(cmake/orvek-tabcontrol.pc.in ${CMAKE_CURRENT_BINARY_DIR}/orvek-tabcontrol.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/orvek-tabcontrol.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT libdev)

# The command-line renderer and its manual page.
if(TARGET tabrender)
  install(TARGETS tabrender RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tool)
  # Compressed, as Debian keeps manual pages.
  set(man_gz ${CMAKE_CURRENT_BINARY_DIR}/tabrender.1.gz)
  add_custom_command(OUTPUT ${man_gz}
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/docs/man/tabrender.1 > ${man_gz}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/tabrender.1 VERBATIM)
  add_custom_target(tabrender_man ALL DEPENDS ${man_gz})
  install(FILES ${man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tool)
endif()

# Debian packages: `cpack -G DEB` in the build directory makes one package
# for developers (headers, libraries, CMake and pkg-config files), one for
# the tool and one for the demonstration program (its install rules are in
# demo/CMakeLists.txt).
set(CPACK_PACKAGE_NAME orvek-tabcontrol)
set(CPACK_PACKAGE_VENDOR "The Orvek developers")
set(CPACK_PACKAGE_CONTACT "The Orvek developers <team@orvek.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL libdev tool demo)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_LIBDEV_PACKAGE_NAME liborvek-tabcontrol-dev)
set(CPACK_DEBIAN_LIBDEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_LIBDEV_DESCRIPTION
  "Headers, libraries, CMake package and pkg-config file of the Orvek tab control")
set(orv_dev_depends "libfreetype-dev, libharfbuzz-dev, libfribidi-dev, libfontconfig-dev, libpng-dev, fonts-dejavu-core, fonts-dejavu-extra, fonts-liberation2")
if(ORV_BUILD_SDL_VALUE)
  string(APPEND orv_dev_depends ", libsdl2-dev")
endif()
if(ORV_SYSTEMD_FOUND)
  string(APPEND orv_dev_depends ", libsystemd-dev")
endif()
set(CPACK_DEBIAN_LIBDEV_PACKAGE_DEPENDS "${orv_dev_depends}")
set(CPACK_DEBIAN_TOOL_PACKAGE_NAME orvek-tabrender)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION graphics)
set(CPACK_COMPONENT_TOOL_DESCRIPTION "tabrender: pictures of the Orvek tab control from the command line")
# The tool's run-time libraries are read off the program itself; the fonts
# it finds through fontconfig are named by hand.
set(CPACK_DEBIAN_TOOL_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_TOOL_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra, fonts-liberation2")
set(CPACK_DEBIAN_DEMO_PACKAGE_NAME orvek-demo)
set(CPACK_DEBIAN_DEMO_PACKAGE_SECTION x11)
set(CPACK_COMPONENT_DEMO_DESCRIPTION
  "orvek-demo: the Orvek tab control's demonstration program, with its desktop entry and icons")
set(CPACK_DEBIAN_DEMO_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_DEMO_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra, fonts-liberation2")
include(CPack)
