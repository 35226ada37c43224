# The libraries the class library links: the text stack and libpng through
# pkg-config and libpng's CMake module, SDL2 through its own package. Included
# by the build and by the installed OrvekTabControlConfig.cmake alike, so the
# exported targets name the same imported targets in both.
#
# In: ORV_BUILD_SDL (whether the SDL2 screen is built). The pkg-config
# variables carry an ORV_ prefix so that they do not meet a project's own.
find_package(PkgConfig REQUIRED)
foreach(dep IN ITEMS "FREETYPE freetype2" "HARFBUZZ harfbuzz" "FRIBIDI fribidi" "FONTCONFIG fontconfig")
  separate_arguments(dep)
  list(GET dep 0 prefix)
  list(GET dep 1 module)
  if(NOT TARGET PkgConfig::ORV_${prefix})
    pkg_check_modules(ORV_${prefix} REQUIRED IMPORTED_TARGET ${module})
  endif()
endforeach()
find_package(PNG REQUIRED)
find_package(Threads REQUIRED)
if(ORV_BUILD_SDL)
  find_package(SDL2 REQUIRED)
endif()
