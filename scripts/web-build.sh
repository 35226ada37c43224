#!/usr/bin/env bash
# Builds the project for WebAssembly into build/web (ORV_WEB_BUILD_DIR names
# another folder): installs what is missing, builds the web libraries once
# into their cache (scripts/web-deps.sh), then configures with emcmake and
# builds the given targets (all without any). Prints nothing on standard
# output but the build folder, on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh >&2
prefix=$(bash scripts/web-deps.sh)
build=${ORV_WEB_BUILD_DIR:-build/web}
# Debian's emcc optimises linked JavaScript with Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if ! grep -qs "^ORV_WEB_PREFIX:PATH=$prefix\$" "$build/CMakeCache.txt"; then
  rm -f "$build/CMakeCache.txt"
  emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORV_WEB_PREFIX="$prefix" >&2
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "${ORV_JOBS:-$(nproc)}" "${targets[@]}" >&2
echo "$build"
