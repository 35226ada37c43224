#!/usr/bin/env bash
# The demonstration program in a web browser: installs what is missing, builds
# the web libraries once into their cache (a few minutes the first time),
# builds the demo with emcc and serves it on http://127.0.0.1:8080/ until
# interrupted.
#
#   bash scripts/web-demo.sh             serve on port 8080
#   bash scripts/web-demo.sh --port N    serve on port N
#   bash scripts/web-demo.sh --out DIR   write the static site to DIR and exit
#                                        (index.html at its root, for any
#                                        static web server)
set -euo pipefail
cd "$(dirname "$0")/.."

port=8080
out=
while [ $# -gt 0 ]; do
  case $1 in
    --port)
      [ $# -ge 2 ] && [[ $2 =~ ^[0-9]+$ ]] && [ "$2" -ge 1 ] && [ "$2" -le 65535 ] ||
        { echo "web-demo.sh: --port takes a port number (1 to 65535)" >&2; exit 2; }
      port=$2; shift 2 ;;
    --out)
      [ $# -ge 2 ] && [ -n "$2" ] || { echo "web-demo.sh: --out takes a folder" >&2; exit 2; }
      out=$2; shift 2 ;;
    *) echo "web-demo.sh: unknown option $1 (use --port N or --out DIR)" >&2; exit 2 ;;
  esac
done

build=$(bash scripts/web-build.sh demo)
files=(index.html demo.js demo.wasm demo.data)
if [ -n "$out" ]; then
  mkdir -p "$out"
  for f in "${files[@]}"; do cp "$build/demo/$f" "$out/$f"; done
  echo "The demo's site is in $(cd "$out" && pwd) (open index.html through a web server)"
  exit 0
fi
site=$build/site
rm -rf "$site" && mkdir -p "$site"
for f in "${files[@]}"; do cp "$build/demo/$f" "$site/$f"; done
echo "Serving the demo on http://127.0.0.1:$port/ (Ctrl+C stops)"
# This machine only; wasm needs its own type for the browser to compile it
# while it loads.
exec python3 - "$site" "$port" <<'PY'
import functools, http.server, sys
site, port = sys.argv[1], int(sys.argv[2])
class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}
    def log_message(self, *args):
        pass
handler = functools.partial(Handler, directory=site)
try:
    http.server.ThreadingHTTPServer(("127.0.0.1", port), handler).serve_forever()
except OSError as e:
    print(f"web-demo.sh: cannot serve on 127.0.0.1:{port}: {e.strerror} (try --port N)", file=sys.stderr)
    sys.exit(1)
except KeyboardInterrupt:
    pass
PY
