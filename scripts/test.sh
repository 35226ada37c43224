#!/usr/bin/env bash
# The test command: installs what is missing, then configures, builds and runs
# every suite twice, once plain and once under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the extra steps (packaging, API reference,
# bounded fuzz runs), and ends with a summary. A failed step does not stop the
# ones after it; the command exits 1 when anything failed.
#
# Adding a step: `run_step "name" command args...` (a function or a program,
# run with errexit in a subshell), or, for a result found another way,
# `record_step "name" STATUS` (0 passed, anything else failed).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

jobs=${ORV_JOBS:-$(nproc)}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# ------------------------------------------------------------- the summary ---
# Test counts are kept per build (a ctest test, one GoogleTest case or one
# program run, once in each build); the extra steps count one each.
build_lines=()
tests_passed=0 tests_failed=0 tests_skipped=0
step_names=() step_failed_names=()

# record_step NAME STATUS: the result of one extra step.
record_step() {
  local name=$1 status=$2
  step_names+=("$name")
  if [ "$status" -ne 0 ]; then
    step_failed_names+=("$name")
    echo "== $name: FAILED (exit $status) =="
  fi
}

# step_failed NAME: whether the step NAME was recorded as failed.
step_failed() {
  local name
  for name in "${step_failed_names[@]}"; do [ "$name" != "$1" ] || return 0; done
  return 1
}

# run_step NAME COMMAND [ARGS...]: runs COMMAND with errexit (the subshell is
# not in a condition, where bash would ignore errexit) and records it.
run_step() {
  local name=$1 status
  shift
  echo "== $name =="
  set +e
  (set -e; "$@")
  status=$?
  set -e
  record_step "$name" "$status"
}

# record_build NAME DIR: the counts of the ctest run whose log is DIR/ctest.log.
# A suite that skips itself (the screen tests when no X server could be
# started) has not passed: it is counted apart and named.
record_build() {
  local name=$1 dir=$2 total failed names skipped
  total=$(grep -Eo 'tests failed out of [0-9]+' "$dir/ctest.log" | grep -Eo '[0-9]+$' | tail -1 || true)
  failed=$(grep -Eo '[0-9]+ tests failed out of' "$dir/ctest.log" | grep -Eo '^[0-9]+' | tail -1 || true)
  if [ -z "$total" ]; then
    record_step "$name (ctest reported no result)" 1
    return
  fi
  names=$(sed -nE 's/^[[:space:]]*[0-9]+ - (.*) \(Skipped\)$/\1/p' "$dir/ctest.log")
  skipped=$(printf '%s' "$names" | grep -c . || true)
  tests_passed=$((tests_passed + total - failed - skipped))
  tests_failed=$((tests_failed + failed))
  tests_skipped=$((tests_skipped + skipped))
  local line="$name ($dir): $total tests, $((total - failed - skipped)) passed, $failed failed"
  [ "$skipped" -eq 0 ] || line+=", $skipped skipped ($(printf '%s' "$names" | paste -sd, - | sed 's/,/, /g'))"
  build_lines+=("$line")
}

print_summary() {
  local builds=${#build_lines[@]} steps=${#step_names[@]} bad=${#step_failed_names[@]} line
  echo "== summary =="
  for line in "${build_lines[@]}"; do echo "$line"; done
  echo "tests: the same suites in $builds builds, $tests_passed passed, $tests_failed failed, $tests_skipped skipped"
  if [ "$steps" -gt 0 ]; then
    echo "steps ($(printf '%s, ' "${step_names[@]}" | sed 's/, $//')): $((steps - bad)) passed, $bad failed"
  fi
  [ "$bad" -eq 0 ] || echo "failed steps: $(printf '%s, ' "${step_failed_names[@]}" | sed 's/, $//')"
  # The closing line, for CI: tests of every build and the extra steps.
  line="$((tests_passed + steps - bad)) passed, $((tests_failed + bad)) failed"
  [ "$tests_skipped" -eq 0 ] || line+=", $tests_skipped skipped"
  echo "$line"
}

# ---------------------------------------------------------------- the steps ---
# build_config DIR [cmake args...]: configures and builds one build.
build_config() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
}

# run_config NAME DIR [cmake args...]: builds DIR and runs its suites. A build
# that fails is a failed step; failed tests are counted in the build's line.
run_config() {
  local name=$1 dir=$2 status
  shift 2
  echo "== $name =="
  set +e
  (set -e; build_config "$dir" "$@")
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    record_step "$name: configure and build" "$status"
    return
  fi
  rm -f "$dir/ctest.log"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure | tee "$dir/ctest.log" || true
  record_build "$name" "$dir"
}

# The naming rules a machine can read (docs/conventions.md), before anything is
# built: names the file and line of each violation.
run_step "names" python3 scripts/check-names.py
# Each layer includes only those it stands on (the table in docs/conventions.md).
run_step "layers" python3 scripts/check-includes.py

run_config "plain build" build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_config "sanitizer build" build/asan -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON -DORV_BUILD_BENCH=OFF

# Using the control from an application: install into a temporary prefix,
# build and run the example against it (CMake package, pkg-config,
# add_subdirectory, shared libraries), the Debian packages' contents; then
# the API reference, which fails the run on a Doxygen warning or a public
# declaration without a line.
run_step "package" bash scripts/test-package.sh
# The window tests again under a real window manager (openbox on an X
# server of its own); skipped, saying why, when openbox is missing.
run_step "desktop" bash scripts/test-desktop.sh build/release
run_step "API reference" bash scripts/apidoc.sh

# The web build (WebAssembly, a 32-bit target): every suite under node, the
# renderer's pictures against the native ones, the demo in chromium
# (scripts/web-test.sh). The first run builds the web libraries once into
# /var/cache/orvek-web.
run_step "web build" bash scripts/web-test.sh

# The tab control's fuzz target (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer), run for about a minute from the generated
# seeds into a fresh corpus, so the run stays bounded. A crash, a broken invariant,
# an unexpected exception or a hang fails the test command; the input that
# did it is written to build/fuzz/ (rerun: build/fuzz/fuzz/fuzz_tabcontrol FILE).
fuzz_build() {
  cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORV_FUZZ=ON -DBUILD_TESTING=OFF -DORV_BUILD_BENCH=OFF -DORV_BUILD_SDL=OFF -DORV_BUILD_DEMO=OFF
  cmake --build build/fuzz -j "$jobs" --target fuzz_tabcontrol fuzz_canvas fuzz_png fuzz_description
}
fuzz_tabcontrol() {
  rm -rf build/fuzz/corpus && mkdir -p build/fuzz/corpus
  build/fuzz/fuzz/fuzz_tabcontrol -max_total_time=60 -runs=50000 -timeout=30 -rss_limit_mb=3000 \
    -print_final_stats=1 -artifact_prefix=build/fuzz/ build/fuzz/corpus build/fuzz/fuzz/seeds
}
# The canvas's drawing calls, shorter: a call that takes seconds is a fault.
fuzz_canvas() {
  rm -rf build/fuzz/corpus-canvas && mkdir -p build/fuzz/corpus-canvas
  build/fuzz/fuzz/fuzz_canvas -max_total_time=30 -timeout=10 -rss_limit_mb=2000 \
    -print_final_stats=1 -artifact_prefix=build/fuzz/ build/fuzz/corpus-canvas build/fuzz/fuzz/seeds
}
# PNG decoding from the project's pictures, short inputs under a malloc
# limit (a header's size alone must allocate nothing), and form descriptions
# from the project's own, each for 20 seconds.
fuzz_png() {
  rm -rf build/fuzz/corpus-png && mkdir -p build/fuzz/corpus-png
  build/fuzz/fuzz/fuzz_png -max_total_time=20 -max_len=2048 -malloc_limit_mb=300 -timeout=10 -rss_limit_mb=2000 \
    -print_final_stats=1 -artifact_prefix=build/fuzz/ build/fuzz/corpus-png build/fuzz/fuzz/seeds-png
}
fuzz_description() {
  rm -rf build/fuzz/corpus-description && mkdir -p build/fuzz/corpus-description
  build/fuzz/fuzz/fuzz_description -max_total_time=20 -timeout=10 -rss_limit_mb=2000 \
    -print_final_stats=1 -artifact_prefix=build/fuzz/ build/fuzz/corpus-description build/fuzz/fuzz/seeds-description
}
run_step "fuzz build" fuzz_build
if ! step_failed "fuzz build"; then
  run_step "fuzz run (tab control)" fuzz_tabcontrol
  run_step "fuzz run (canvas)" fuzz_canvas
  run_step "fuzz run (PNG)" fuzz_png
  run_step "fuzz run (descriptions)" fuzz_description
fi

print_summary
[ "$tests_failed" -eq 0 ] && [ "${#step_failed_names[@]}" -eq 0 ]
