# The web build (emcmake cmake ... -DORV_WEB_PREFIX=<prefix of scripts/web-deps.sh>):
# the class library, the tab control, tabrender and the suites compiled with
# emcc into WebAssembly, a 32-bit target. Programs run under node, and the
# demo in a browser (demo/web).
#
# Included from the top CMakeLists.txt before the dependencies are found.
if(NOT EMSCRIPTEN)
  return()
endif()

set(ORV_WEB_PREFIX "" CACHE PATH "The web libraries' prefix (printed by scripts/web-deps.sh)")
if(NOT ORV_WEB_PREFIX OR NOT EXISTS "${ORV_WEB_PREFIX}/lib/pkgconfig")
  message(FATAL_ERROR "ORV_WEB_PREFIX must name the prefix that scripts/web-deps.sh printed")
endif()

# No SDL2 screen, no benchmarks, no packaging: the browser has its own screen.
set(ORV_BUILD_SDL OFF CACHE BOOL "" FORCE)
set(ORV_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(ORV_INSTALL OFF CACHE BOOL "" FORCE)

# pkg-config and the find modules look only into the web prefix.
set(ENV{PKG_CONFIG_LIBDIR} "${ORV_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(PREPEND CMAKE_FIND_ROOT_PATH "${ORV_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${ORV_WEB_PREFIX}")
set(PNG_LIBRARY "${ORV_WEB_PREFIX}/lib/libpng16.a" CACHE FILEPATH "")
set(PNG_PNG_INCLUDE_DIR "${ORV_WEB_PREFIX}/include" CACHE PATH "")
set(ZLIB_LIBRARY "${ORV_WEB_PREFIX}/lib/libz.a" CACHE FILEPATH "")
set(ZLIB_INCLUDE_DIR "${ORV_WEB_PREFIX}/include" CACHE PATH "")

# One thread: memory shared between threads would need every library
# built for it (and a page served with cross-origin isolation).
add_library(Threads::Threads INTERFACE IMPORTED)

# The class library reports errors with exceptions: without them a throw
# aborts the program.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# CMake defines no whole-archive link feature for this platform; the linker
# is wasm-ld, which has the usual flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Programs for node see the host's files (fixtures, fonts, output files) and
# its environment; node loads the wasm file beside the script only without
# its experimental fetch.
set(ORV_NODE_LINK_FLAGS -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
    "--pre-js=${PROJECT_SOURCE_DIR}/cmake/web-node-env.js")
find_program(ORV_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${ORV_NODE};--no-experimental-fetch;--stack-size=8192")
# Debian's emcc optimises the linked JavaScript with Debian's node modules.
set(ENV{NODE_PATH} "/usr/share/nodejs")

# GoogleTest from Debian's sources, built with emcc.
function(orv_web_gtest)
  if(NOT TARGET gtest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    foreach(lib gtest gtest_main gmock)
      if(NOT TARGET GTest::${lib})
        add_library(GTest::${lib} ALIAS ${lib})
      endif()
    endforeach()
  endif()
endfunction()

# A program with the browser screen: its loops sleep through Asyncify
# (the screen's waits and the clipboard's read are asynchronous imports).
set(ORV_WEB_SCREEN_LINK_FLAGS -sASYNCIFY=1 "-sASYNCIFY_IMPORTS=['orv_web_wait','orv_web_clipboard_read']"
    -sASYNCIFY_STACK_SIZE=65536 "-sEXPORTED_RUNTIME_METHODS=['ccall']" -sENVIRONMENT=web)
