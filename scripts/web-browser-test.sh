#!/usr/bin/env bash
# The demo in Debian's chromium (a step of scripts/web-test.sh): the native
# web_demo_steps drives the demo on the headless screen and writes the steps
# and the pictures expected; scripts/web-browser-test.mjs takes the same steps
# in the page, driven by playwright-core from the npm registry (installed
# once into the web cache, ORV_WEB_CACHE, default /var/cache/orvek-web), and
# compares.
#
#   bash scripts/web-browser-test.sh [WEB_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-}
[ -n "$build" ] || build=$(bash scripts/web-build.sh)
jobs=${ORV_JOBS:-$(nproc)}

native=build/release
[ -f "$native/build.ninja" ] || cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$native" --target web_demo_steps -j "$jobs" >/dev/null
steps=$build/browser-steps
rm -rf "$steps" "$build/browser-shots"
mkdir -p "$steps"
# The link's click opens nothing on this side.
ORV_OPENER=true ORV_SCREEN=headless "$native/tests/web_demo_steps" "$steps"

# playwright-core, at a fixed version, once per machine.
version=1.66.1
npm_dir=${ORV_WEB_CACHE:-/var/cache/orvek-web}/npm/playwright-core-$version
if [ ! -f "$npm_dir/node_modules/playwright-core/package.json" ]; then
  command -v npm >/dev/null || { echo "web-browser-test.sh: npm is missing (it comes with node)" >&2; exit 1; }
  mkdir -p "$npm_dir"
  if ! npm install --prefix "$npm_dir" --no-audit --no-fund --loglevel=error "playwright-core@$version" >&2; then
    echo "web-browser-test.sh: playwright-core $version cannot be had from the npm registry" >&2
    exit 1
  fi
fi
ORV_PLAYWRIGHT_DIR=$npm_dir node scripts/web-browser-test.mjs "$build/demo" "$steps" "$build/browser-shots"
