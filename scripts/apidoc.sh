#!/usr/bin/env bash
# Builds the API reference from the public headers with Doxygen into
# build/apidoc/html. It fails on any Doxygen warning, and while a public
# declaration under platform/ or OrvekTabControl/ has no line in it (the
# test command runs it).
#
#   bash scripts/apidoc.sh                      the reference
#   bash scripts/apidoc.sh --undocumented DIR   lists the declarations under DIR
#                                               (platform, OrvekTabControl/...)
#                                               that have no line in it yet
set -euo pipefail
cd "$(dirname "$0")/.."
command -v doxygen >/dev/null || { echo "apidoc: doxygen is missing (bash scripts/deps.sh installs it)" >&2; exit 1; }
export ORV_SOURCE_DIR=$PWD ORV_APIDOC_OUT=$PWD/build/apidoc

# undocumented DIR...: the declarations under the directories (or files)
# that have no line, one Doxygen warning a line, into $out/undocumented.txt.
out=$PWD/build/apidoc-undocumented
undocumented() {
  local pattern dir
  rm -rf "$out" && mkdir -p "$out"
  # Only what is documented is extracted, so Doxygen names the rest.
  { cat docs/api/Doxyfile
    echo "EXTRACT_ALL = NO"; echo "WARN_IF_UNDOCUMENTED = YES"; echo "WARN_AS_ERROR = NO"
    echo "GENERATE_HTML = NO"; echo "OUTPUT_DIRECTORY = $out"; echo "WARN_LOGFILE = $out/warnings.log"
  } >"$out/Doxyfile"
  doxygen "$out/Doxyfile" >"$out/doxygen.log" 2>&1
  pattern=$(for dir in "$@"; do printf '%s\n' "^${dir%/}(/|:)"; done)
  { grep "is not documented" "$out/warnings.log" || true; } | sed "s|^$PWD/||" | { grep -E "$pattern" || true; } |
    sort -t: -k1,1 -k2,2n -u | awk -F: '!seen[$1 FS $2]++' >"$out/undocumented.txt"
}

if [ "${1:-}" = --undocumented ]; then
  undocumented "${2:?"apidoc: --undocumented needs a directory, such as platform"}"
  cat "$out/undocumented.txt"
  echo "apidoc: $(grep -c . "$out/undocumented.txt" || true) declarations under $2 without a line ($out/undocumented.txt)" >&2
  exit 0
fi
rm -rf "$ORV_APIDOC_OUT" && mkdir -p "$ORV_APIDOC_OUT"
if ! doxygen docs/api/Doxyfile >"$ORV_APIDOC_OUT/doxygen.log" 2>&1 || [ -s "$ORV_APIDOC_OUT/warnings.log" ]; then
  cat "$ORV_APIDOC_OUT/warnings.log" "$ORV_APIDOC_OUT/doxygen.log" | head -40 >&2
  echo "apidoc: Doxygen reported problems (above)" >&2
  exit 1
fi
# Every public declaration has its line: a new one without is named here.
undocumented platform OrvekTabControl
if [ -s "$out/undocumented.txt" ]; then
  sed 's/: warning: / /; s/ is not documented\.$//' "$out/undocumented.txt" | head -5 >&2
  echo "apidoc: public declarations without a line in the API reference: $(grep -c . "$out/undocumented.txt")" \
    "(the first above, all in $out/undocumented.txt); give each a comment" >&2
  exit 1
fi
echo "apidoc: $ORV_APIDOC_OUT/html/index.html"
