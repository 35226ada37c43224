#!/usr/bin/env bash
# The packaging test, run by scripts/test.sh after the suites: installs the
# project into a temporary prefix (static and shared), builds and runs the
# example application against it (CMake package, plain pkg-config flags,
# add_subdirectory), checks the installed headers stand alone (also after
# <X11/Xlib.h>) and hide the internals, that the command-line renderer builds from the installed headers
# alone, that the shared libraries export no internal symbols, and the
# Debian packages' contents.
#
# Each build lives in build/package/; the prefixes in build/package/prefix-*.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
work=$src/build/package
jobs=${ORV_JOBS:-$(nproc)}
rm -rf "$work"
mkdir -p "$work"

fail() { echo "package test: $*" >&2; exit 1; }
step() { echo "-- $*"; }

# The example's own check: headless, clicks the button, prints one line.
run_example() {
  local exe=$1 out
  out=$(ORV_SCREEN=headless "$exe" --check) || fail "$exe --check failed: $out"
  echo "   $out"
}

# configure_install NAME [cmake args...]: builds the libraries and the tool,
# installs them into build/package/prefix-NAME.
configure_install() {
  local name=$1; shift
  cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF -DORV_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX="$work/prefix-$name" "$@" >/dev/null
  cmake --build "$work/build-$name" -j "$jobs" >"$work/build-$name.log" 2>&1 || { tail -30 "$work/build-$name.log"; fail "build $name failed"; }
  cmake --install "$work/build-$name" >/dev/null
}

step "static build, installed"
configure_install static
prefix=$work/prefix-static
inc=$prefix/include/orvek

step "the install build made no test suite or benchmark"
if find "$work/build-static" -type f -executable \( -name 'test_*' -o -name 'bench_*' \) | grep .; then
  fail "a build with -DBUILD_TESTING=OFF -DORV_BUILD_BENCH=OFF made the programs above"
fi

step "installed headers: public ones only, each compiles on its own"
for internal in WindowServices.h TextEngine.h TextRender.h FormParser.h CanvasPixels.h Internal.h Paint.h; do
  if find "$inc" -name "$internal" | grep -q .; then fail "internal header $internal was installed"; fi
done
[ -f "$inc/OrvekTabControl/OrvekTabControl.h" ] || fail "OrvekTabControl.h not installed"
deps_cflags=$(pkg-config --cflags freetype2 harfbuzz fribidi fontconfig libpng)
while IFS= read -r header; do
  rel=${header#"$inc"/}
  echo "#include \"$rel\"" | g++ -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I"$inc" $deps_cflags -x c++ - \
    || fail "installed header $rel does not compile on its own"
done < <(find "$inc" -name '*.h' | sort)

step "installed headers compile after <X11/Xlib.h> (its KeyPress and FontChange macros)"
x11_cflags=$(pkg-config --cflags x11)
while IFS= read -r header; do
  rel=${header#"$inc"/}
  printf '#include <X11/Xlib.h>\n#include <X11/Xutil.h>\n#include "%s"\n' "$rel" |
    g++ -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I"$inc" $deps_cflags $x11_cflags -x c++ - \
    || fail "installed header $rel does not compile after <X11/Xlib.h>"
done < <(find "$inc" -name '*.h' | sort)

step "the example through find_package (built without -fwrapv, under UBSan)"
cmake -S examples/hello-tabs -B "$work/example-cmake" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_FLAGS="-fsanitize=undefined -fno-sanitize-recover=all" >/dev/null
cmake --build "$work/example-cmake" >/dev/null
run_example "$work/example-cmake/hello-tabs"

step "the example with plain pkg-config flags"
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
pkg-config --exists orvek-tabcontrol || fail "pkg-config does not find orvek-tabcontrol"
[ "$(pkg-config --modversion orvek-tabcontrol)" = "$(sed -n 's/^project(OrvekTabControl VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ] \
  || fail "pkg-config version differs from the project's"
# shellcheck disable=SC2046
g++ -std=c++20 -o "$work/hello-tabs-pc" examples/hello-tabs/main.cpp $(pkg-config --cflags --libs orvek-tabcontrol)
run_example "$work/hello-tabs-pc"
step "tabrender from the installed headers and libraries alone"
# shellcheck disable=SC2046
g++ -std=c++20 -fwrapv -o "$work/tabrender-pc" tools/tabrender.cpp $(pkg-config --cflags --libs orvek-tabcontrol) \
  || fail "tabrender does not build against the installed package"
"$work/tabrender-pc" --page One --page Two -o "$work/tabrender-pc.png" || fail "tabrender built against the package does not run"
unset PKG_CONFIG_PATH

step "the example through add_subdirectory of the source tree"
cmake -S tests/package/subdirectory -B "$work/example-subdir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DORVEK_SOURCE_DIR="$src" >/dev/null
cmake --build "$work/example-subdir" -j "$jobs" >"$work/example-subdir.log" 2>&1 || { tail -30 "$work/example-subdir.log"; fail "add_subdirectory build failed"; }
run_example "$work/example-subdir/hello-tabs"

step "Debian packages"
(cd "$work/build-static" && cpack -G DEB >"$work/cpack.log" 2>&1) || { tail -30 "$work/cpack.log"; fail "cpack failed"; }
dev=$(ls "$work"/build-static/liborvek-tabcontrol-dev_*.deb 2>/dev/null | head -1)
tool=$(ls "$work"/build-static/orvek-tabrender_*.deb 2>/dev/null | head -1)
[ -n "$dev" ] && [ -n "$tool" ] || fail "cpack did not write both packages"
dpkg-deb -c "$dev" | awk '{print $6}' >"$work/dev.list"
dpkg-deb -c "$tool" | awk '{print $6}' >"$work/tool.list"
for want in ./usr/include/orvek/OrvekTabControl/OrvekTabControl.h ./usr/include/orvek/platform/forms/Forms.h \
            ./usr/lib/liborv_tabcontrol.a ./usr/lib/liborv_base.a \
            ./usr/lib/cmake/OrvekTabControl/OrvekTabControlConfig.cmake \
            ./usr/lib/cmake/OrvekTabControl/OrvekTabControlConfigVersion.cmake \
            ./usr/lib/pkgconfig/orvek-tabcontrol.pc; do
  grep -qxF "$want" "$work/dev.list" || fail "$(basename "$dev") lacks $want"
done
if grep -E 'WindowServices\.h|TextEngine\.h|TextRender\.h|FormParser\.h|CanvasPixels\.h|Internal\.h|Paint\.h|/bin/' "$work/dev.list"; then
  fail "$(basename "$dev") holds internal headers or programs"
fi
for want in ./usr/bin/tabrender ./usr/share/man/man1/tabrender.1.gz; do
  grep -qxF "$want" "$work/tool.list" || fail "$(basename "$tool") lacks $want"
done
if grep -E '/include/|\.a$' "$work/tool.list"; then fail "$(basename "$tool") holds development files"; fi
dpkg-deb -f "$dev" Depends | grep libharfbuzz-dev >/dev/null || fail "$(basename "$dev") does not depend on libharfbuzz-dev"
dpkg-deb -f "$tool" Depends | grep libfreetype6 >/dev/null || fail "$(basename "$tool") does not depend on libfreetype6"
echo "   $(basename "$dev"): $(grep -c . "$work/dev.list") entries; $(basename "$tool"): $(grep -c . "$work/tool.list") entries"

step "the demo's package: the program, its desktop entry (validated) and its icons"
demo=$(ls "$work"/build-static/orvek-demo_*.deb 2>/dev/null | head -1)
[ -n "$demo" ] || fail "cpack did not write the demo's package"
dpkg-deb -c "$demo" | awk '{print $6}' >"$work/demo.list"
for want in ./usr/bin/orvek-demo ./usr/share/applications/orvek-demo.desktop; do
  grep -qxF "$want" "$work/demo.list" || fail "$(basename "$demo") lacks $want"
done
for n in 16 24 32 48 64 128 256; do
  grep -qxF "./usr/share/icons/hicolor/${n}x${n}/apps/orvek-demo.png" "$work/demo.list" || fail "$(basename "$demo") lacks the ${n}x${n} icon"
  file "$prefix/share/icons/hicolor/${n}x${n}/apps/orvek-demo.png" | grep -q "PNG image data, $n x $n," || fail "the ${n}x${n} icon is not a $n x $n PNG"
done
if grep -E '/include/|\.a$' "$work/demo.list"; then fail "$(basename "$demo") holds development files"; fi
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (bash scripts/deps.sh installs desktop-file-utils)"
desktop-file-validate "$prefix/share/applications/orvek-demo.desktop" || fail "the desktop entry does not validate"
dpkg-deb -f "$demo" Depends | grep libsdl2 >/dev/null || fail "$(basename "$demo") does not depend on SDL2"
echo "   $(basename "$demo"): $(grep -c . "$work/demo.list") entries"

step "shared build, installed; the example against it"
configure_install shared -DBUILD_SHARED_LIBS=ON
sprefix=$work/prefix-shared
ls "$sprefix"/lib/liborv_controls.so.* >/dev/null 2>&1 || fail "no shared libraries installed"
if nm -DC --defined-only "$sprefix"/lib/liborv_*.so | grep -E ' orv_controls::'; then
  fail "a shared library exports internal symbols"
fi
nm -DC --defined-only "$sprefix/lib/liborv_controls.so" | grep 'TControl::SetParent' >/dev/null || fail "liborv_controls.so does not export TControl::SetParent"
cmake -S examples/hello-tabs -B "$work/example-shared" -G Ninja -DCMAKE_PREFIX_PATH="$sprefix" >/dev/null
cmake --build "$work/example-shared" >/dev/null
ldd "$work/example-shared/hello-tabs" | grep "liborv_tabcontrol.so" >/dev/null || fail "the example did not link the shared library"
run_example "$work/example-shared/hello-tabs"
"$sprefix/bin/tabrender" --page One --page Two -o "$work/shared-tabrender.png" || fail "the installed shared tabrender does not run"

echo "package test: passed"
