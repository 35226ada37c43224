#!/usr/bin/env bash
# The main job: installs what is missing, builds the demonstration program (in
# build/release, the plain build of scripts/test.sh) and starts it in a
# window. Without a display (or with ORV_SCREEN=headless) it says so, writes
# the window's picture at start to out/demo/start.png instead and exits 0.
#
#   bash scripts/demo.sh             the demo (or its picture without a display)
#   bash scripts/demo.sh --readme    refreshes docs/images/demo.png and exits
#
# ORV_BUILD_DIR names another build directory.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

build=${ORV_BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! cmake --build "$build" --target demo demo_picture -j "$(nproc)" >"$build/demo-build.log" 2>&1; then
  tail -30 "$build/demo-build.log"
  echo "Building the demo failed (log: $build/demo-build.log)" >&2
  exit 1
fi

if [ "${1:-}" = --readme ]; then
  "$build/demo/demo_picture" docs/images/demo.png
  echo "docs/images/demo.png"
  exit 0
fi
if [ "${ORV_SCREEN:-}" = headless ] || { [ "${ORV_SCREEN:-}" != sdl ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; }; then
  out=out/demo/start.png
  mkdir -p "$(dirname "$out")"
  "$build/demo/demo_picture" "$out"
  echo "No display: the demo window's picture at start is in $out"
  exit 0
fi
exec "$build/demo/demo"
