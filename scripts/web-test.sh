#!/usr/bin/env bash
# The web build's tests (WebAssembly, a 32-bit target), a step of the test
# command:
#   1. every suite built with emcc, run under node; a test that needs a
#      process or a real display skips itself there, and each skip is listed
#      with its reason;
#   2. the renderer's sample pictures from its node build against the native
#      renderer's: identical, or one level apart in a channel (such pixels
#      are counted); anything more fails;
#   3. the demo in Debian's chromium (scripts/web-browser-test.mjs), unless
#      --no-browser.
# The native renderer is build/release's (the test command's plain build),
# built here when missing. The first run builds the web libraries into their
# cache (scripts/web-deps.sh); later runs reuse them.
set -euo pipefail
cd "$(dirname "$0")/.."

browser=1
for a in "$@"; do
  case $a in
    --no-browser) browser=0 ;;
    *) echo "web-test.sh: unknown option $a (use --no-browser)" >&2; exit 2 ;;
  esac
done

jobs=${ORV_JOBS:-$(nproc)}
build=$(bash scripts/web-build.sh)

echo "== web: suites under node =="
GTEST_COLOR=no ctest --test-dir "$build" -j "$jobs" --output-on-failure
# Each skipped test with its reason: GoogleTest prints "file:line: Skipped",
# the reason, then the test's name.
log=$build/Testing/Temporary/LastTest.log
awk '/: Skipped$/ { getline reason; skip = reason; next }
     /^\[  SKIPPED \] / && skip != "" { sub(/^\[  SKIPPED \] /, ""); sub(/ \([0-9]+ ms\)$/, "");
                                         print "  skipped " $0 ": " skip; skip = "" }' "$log" | sort -u

echo "== web: the renderer's pictures, node against native =="
native=build/release
if [ ! -x "$native/tabrender" ]; then
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$native" --target tabrender -j "$jobs"
fi
runner=$build/tabrender-node
printf '#!/bin/sh\nexec node --no-experimental-fetch "%s/tabrender.js" "$@"\n' "$(pwd)/$build" >"$runner"
chmod +x "$runner"
rm -rf "$build/samples-native" "$build/samples-node"
ORV_TABRENDER=$native/tabrender ORV_SAMPLES_OUT=$build/samples-native bash scripts/render-samples.sh >/dev/null
ORV_TABRENDER=$runner ORV_SAMPLES_OUT=$build/samples-node bash scripts/render-samples.sh >/dev/null
count=0
bad=0
for f in "$build"/samples-native/*.png; do
  name=$(basename "$f")
  count=$((count + 1))
  if [ ! -f "$build/samples-node/$name" ]; then
    echo "  $name: the node renderer wrote no picture"
    bad=$((bad + 1))
    continue
  fi
  python3 scripts/pngcompare.py "$f" "$build/samples-node/$name" | sed "s|^$build/samples-node/|  |" || bad=$((bad + 1))
done
if [ "$count" -eq 0 ] || [ "$bad" -gt 0 ]; then
  echo "web-test.sh: $bad of $count pictures from the node renderer differ from the native ones" >&2
  exit 1
fi
echo "  $count pictures: none further than one level from the native ones"

if [ "$browser" -eq 1 ]; then
  echo "== web: the demo in chromium =="
  bash scripts/web-browser-test.sh "$build"
fi
