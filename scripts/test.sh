#!/usr/bin/env bash
# The test command: installs what is missing, then configures, builds and runs
# every suite twice, once plain and once under AddressSanitizer and
# UndefinedBehaviorSanitizer, and ends with a short run of the fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_config() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure | tee "$dir/ctest.log"
  local n names s
  n=$(grep -Eo 'tests failed out of [0-9]+' "$dir/ctest.log" | grep -Eo '[0-9]+$' | tail -1)
  # A suite that skips itself (the screen tests when no X server could be
  # started) has not passed: count it apart and name it in the summary.
  names=$(sed -nE 's/^[[:space:]]*[0-9]+ - (.*) \(Skipped\)$/\1/p' "$dir/ctest.log")
  s=$(printf '%s' "$names" | grep -c . || true)
  passed=$((passed + ${n:-0} - s))
  skipped=$((skipped + s))
  [ "$s" -eq 0 ] || skipped_names+=" $(printf "%s" "$names" | tr "\n" " ") ($dir);"
}
passed=0
skipped=0
skipped_names=

echo "== plain build =="
run_config build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== sanitizer build =="
run_config build/asan -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON -DORV_BUILD_BENCH=OFF

# Using the control from an application: install into a temporary prefix,
# build and run the example against it (CMake package, pkg-config,
# add_subdirectory, shared libraries), the Debian packages' contents; then
# the API reference, whose Doxygen warnings fail the run.
echo "== package =="
bash scripts/test-package.sh
passed=$((passed + 1))
echo "== API reference =="
bash scripts/apidoc.sh
passed=$((passed + 1))

# The web build (WebAssembly, a 32-bit target): every suite under node, the
# renderer's pictures against the native ones (scripts/web-test.sh). The
# first run builds the web libraries once into /var/cache/orvek-web.
echo "== web build =="
bash scripts/web-test.sh --no-browser
passed=$((passed + 1))

# The tab control's fuzz target (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer), run for about a minute from the generated
# seeds into a fresh corpus, so the run stays bounded. A crash, a broken invariant,
# an unexpected exception or a hang fails the test command; the input that
# did it is written to build/fuzz/ (rerun: build/fuzz/fuzz/fuzz_tabcontrol FILE).
echo "== fuzz build =="
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORV_FUZZ=ON -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCH=OFF -DORV_BUILD_SDL=OFF
cmake --build build/fuzz -j "$jobs" --target fuzz_tabcontrol fuzz_canvas
echo "== fuzz run (bounded) =="
rm -rf build/fuzz/corpus && mkdir -p build/fuzz/corpus
build/fuzz/fuzz/fuzz_tabcontrol -max_total_time=60 -runs=50000 -timeout=30 -rss_limit_mb=3000 \
  -print_final_stats=1 -artifact_prefix=build/fuzz/ build/fuzz/corpus build/fuzz/fuzz/seeds
# The canvas's drawing calls, shorter: a call that takes seconds is a fault.
rm -rf build/fuzz/corpus-canvas && mkdir -p build/fuzz/corpus-canvas
build/fuzz/fuzz/fuzz_canvas -max_total_time=30 -timeout=10 -rss_limit_mb=2000 \
  -print_final_stats=1 -artifact_prefix=build/fuzz/ build/fuzz/corpus-canvas build/fuzz/fuzz/seeds

# Reached only when every step above passed (set -e): both suites and the fuzz run.
echo "== summary =="
if [ "$skipped" -gt 0 ]; then
  echo "tests: $((passed + 1)) passed, $skipped skipped, 0 failed"
  echo "skipped:$skipped_names"
else
  echo "tests: $((passed + 1)) passed, 0 failed"
fi
