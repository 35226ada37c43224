#!/usr/bin/env bash
# Builds the libraries that the web build links (zlib, libpng, FreeType,
# HarfBuzz, FriBidi, Expat, fontconfig) with emcc, once per machine, into a
# cache outside the work tree: $ORV_WEB_CACHE (default /var/cache/orvek-web),
# one folder per set of source versions and emcc version. Later runs and the
# tests reuse it. The sources are Debian's (apt-get source), fetched through a
# private sources list and lists folder under the cache, so the system's apt
# configuration is never touched.
#
# Prints the install prefix (headers, static libraries, pkg-config files) on
# standard output, as its only line there; progress goes to stderr.
set -euo pipefail

root=${ORV_WEB_CACHE:-/var/cache/orvek-web}
jobs=${ORV_WEB_JOBS:-$(nproc)}
packages=(zlib libpng1.6 freetype harfbuzz fribidi expat fontconfig)

say() { echo "web-deps: $*" >&2; }
command -v emcc >/dev/null || { say "emcc is missing (apt-get install emscripten)"; exit 1; }
mkdir -p "$root"
exec 9>"$root/lock"
flock 9

# A private apt set-up that knows Debian's source packages.
apt_dir=$root/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts"
. /etc/os-release
suite=${VERSION_CODENAME:-bookworm}
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$apt_dir/sources.list.new" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian $suite main
deb-src [signed-by=$keyring] http://deb.debian.org/debian $suite-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $suite-security main
EOF
mv "$apt_dir/sources.list.new" "$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")
mkdir -p "$apt_dir/cache/archives/partial"

# The lists are refreshed at most once a day; without a network the last
# ones are used.
stamp=$apt_dir/updated
if [ ! -f "$stamp" ] || [ -n "$(find "$stamp" -mmin +1440)" ]; then
  if apt-get "${apt_opts[@]}" -qq update >&2 2>"$apt_dir/update.log"; then
    touch "$stamp"
  elif [ -f "$stamp" ]; then
    say "could not refresh Debian's source lists (using the last ones): $(tail -1 "$apt_dir/update.log")"
  else
    say "could not read Debian's source lists: $(tail -1 "$apt_dir/update.log")"
    exit 1
  fi
fi

# The versions apt would fetch now, and the key they make with emcc's.
declare -A dsc
# The recipe's own number: raised when this script builds differently.
key_text="recipe 1; emcc $(emcc --version | sed -n 1p)"
for p in "${packages[@]}"; do
  uri=$(apt-get "${apt_opts[@]}" source --print-uris -qq "$p" 2>/dev/null | grep -o "'[^']*\.dsc'" | tr -d "'" | head -1 || true)
  if [ -z "$uri" ]; then
    say "the source package $p cannot be had from Debian's source lists ($apt_dir/sources.list)"
    exit 1
  fi
  dsc[$p]=$(basename "$uri" | sed 's/%2b/+/g; s/%2B/+/g; s/%3a/:/g')
  key_text+=" ${dsc[$p]}"
done
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
prefix=$root/$key
if [ -f "$prefix/complete" ]; then
  echo "$prefix"
  exit 0
fi

say "building the web libraries once into $prefix (a few minutes)"
start=$SECONDS
src=$root/sources
mkdir -p "$src"
work=$(mktemp -d "$root/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
# A build cut short resumes after the last library it finished.
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include"
built() { [ -f "$prefix/built-$1" ]; }

for p in "${packages[@]}"; do
  built "$p" && continue
  if [ ! -f "$src/${dsc[$p]}" ]; then
    if ! (cd "$src" && apt-get "${apt_opts[@]}" source --download-only -qq "$p" >"$work/$p.fetch.log" 2>&1); then
      say "the source package $p cannot be had: $(tail -1 "$work/$p.fetch.log")"
      exit 1
    fi
  fi
  (cd "$work" && dpkg-source --no-check -x "$src/${dsc[$p]}" "$p" >"$work/$p.unpack.log" 2>&1) || {
    say "the source package $p cannot be unpacked: $(tail -1 "$work/$p.unpack.log")"
    exit 1
  }
done

export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig
# Debian's emcc optimises a linked program's JavaScript with Debian's node
# modules (acorn), which node finds only on NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
flags="-O2 -I$prefix/include"
run() {  # run NAME COMMAND...: in the package's folder, logged, the log's end shown on failure
  local name=$1; shift
  if ! (cd "$work/$name" && "$@") >>"$work/$name.log" 2>&1; then
    say "building $name failed; the end of its log ($work/$name.log):"
    tail -30 "$work/$name.log" >&2
    trap - EXIT
    exit 1
  fi
}
cmake_lib() {  # cmake_lib NAME [cmake options...]
  local name=$1; shift
  run "$name" emcmake cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  run "$name" cmake --build build -j "$jobs"
  run "$name" cmake --install build
}
configure_lib() {  # configure_lib NAME [configure options...]
  local name=$1; shift
  run "$name" emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$prefix" --disable-shared --enable-static \
    CFLAGS="$flags" CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" "$@"
}

done_with() { touch "$prefix/built-$1"; }

built zlib || {
say "zlib"
run zlib env CHOST= CC=emcc AR=emar RANLIB=emranlib CFLAGS="$flags" ./configure --static --prefix="$prefix"
run zlib emmake make -j "$jobs" libz.a
run zlib emmake make install
done_with zlib
}
built libpng1.6 || {
say "libpng"
cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
done_with libpng1.6
}
built freetype || {
say "FreeType"
cmake_lib freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
done_with freetype
}
built harfbuzz || {
say "HarfBuzz"
cmake_lib harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
  -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS="-fno-exceptions"
done_with harfbuzz
}
built fribidi || {
say "FriBidi"
configure_lib fribidi --disable-docs
run fribidi emmake make -j "$jobs" -C lib
run fribidi emmake make -C lib install
run fribidi emmake make install-pkgconfigDATA
done_with fribidi
}
built expat || {
say "Expat"
# Its generated config header defines XML_DTD and XML_NS empty, which the
# sources then compare with 1.
run expat emcmake cmake -S expat -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF \
  -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_FUZZERS=OFF -DEXPAT_BUILD_PKGCONFIG=ON
run expat sed -i -E 's/^#define (XML_DTD|XML_NS|XML_GE)$/#define \1 1/' build/expat_config.h
run expat cmake --build build -j "$jobs"
run expat cmake --install build
done_with expat
}
built fontconfig || {
say "fontconfig"
configure_lib fontconfig --disable-docs --disable-nls --disable-cache-build --disable-iconv \
  --with-default-fonts=/fonts --with-baseconfigdir=/etc/fonts --with-cache-dir=/tmp/fontconfig \
  --sysconfdir=/etc --localstatedir=/var --with-expat="$prefix"
run fontconfig emmake make -j "$jobs" -C src
run fontconfig emmake make -C src install
run fontconfig emmake make -C fontconfig install
run fontconfig emmake make install-pkgconfigDATA
done_with fontconfig
}

# A program links these statically: every pkg-config file names its private
# libraries among its public ones, so no caller needs --static.
for pc in "$prefix"/lib/pkgconfig/*.pc; do
  priv=$(sed -n 's/^Libs.private: *//p' "$pc")
  preq=$(sed -n 's/^Requires.private: *//p' "$pc")
  sed -i -e '/^Libs.private:/d' -e '/^Requires.private:/d' "$pc"
  [ -z "$priv" ] || sed -i "s|^Libs:\(.*\)|Libs:\1 $priv|" "$pc"
  # One thread (HarfBuzz names -pthread): programs do not share memory.
  sed -i -E '/^Libs:/s/ -pthread//g' "$pc"
  [ -z "$preq" ] || if grep -q '^Requires:' "$pc"; then sed -i "s|^Requires:\(.*\)|Requires:\1 $preq|" "$pc"; else echo "Requires: $preq" >>"$pc"; fi
done

printf '%s\n' "$key_text" >"$prefix/versions"
touch "$prefix/complete"
say "built in $((SECONDS - start)) s"
echo "$prefix"
