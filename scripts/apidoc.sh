#!/usr/bin/env bash
# Builds the API reference from the public headers with Doxygen into
# build/apidoc/html; any Doxygen warning fails it (the test command runs it).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v doxygen >/dev/null || { echo "apidoc: doxygen is missing (bash scripts/deps.sh installs it)" >&2; exit 1; }
export ORV_SOURCE_DIR=$PWD ORV_APIDOC_OUT=$PWD/build/apidoc
rm -rf "$ORV_APIDOC_OUT" && mkdir -p "$ORV_APIDOC_OUT"
if ! doxygen docs/api/Doxyfile >"$ORV_APIDOC_OUT/doxygen.log" 2>&1 || [ -s "$ORV_APIDOC_OUT/warnings.log" ]; then
  cat "$ORV_APIDOC_OUT/warnings.log" "$ORV_APIDOC_OUT/doxygen.log" | head -40 >&2
  echo "apidoc: Doxygen reported problems (above)" >&2
  exit 1
fi
echo "apidoc: $ORV_APIDOC_OUT/html/index.html"
