#!/usr/bin/env bash
# Builds the Google Benchmark programs in an optimised Release build and runs
# them (all of them, or the ones named: graphics text tabcontrol ...). Extra
# arguments after -- go to every benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

names=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do names+=("$1"); shift; done
[ "${1:-}" = "--" ] && shift

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build/bench -j "$(nproc)"
if [ ${#names[@]} -eq 0 ]; then
  for f in build/bench/bench/bench_*; do names+=("${f##*/bench_}"); done
fi
for n in "${names[@]}"; do
  echo "== bench_$n =="
  "build/bench/bench/bench_$n" "$@"
done
