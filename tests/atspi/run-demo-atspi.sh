#!/usr/bin/env bash
# The demo on the accessibility bus, end to end: an X server of its own on a
# free display (Xvfb -displayfd), a D-Bus session of its own (whose first
# GetAddress starts the accessibility bus and its registry), the demo with
# ORV_ACCESSIBILITY=1, and demo_atspi.py reading and driving it with pyatspi;
# with "later", the demo without ORV_ACCESSIBILITY and demo_atspi_later.py,
# which turns accessibility on while it runs. Answers 77 (a skip) when a
# piece is missing.
# Usage: run-demo-atspi.sh DEMO_PROGRAM [later]
set -u
demo=$1
script=demo_atspi.py accessibility=1
if [ "${2:-}" = later ]; then
  script=demo_atspi_later.py accessibility=
fi
here=$(cd "$(dirname "$0")" && pwd)
py=/usr/bin/python3
for tool in Xvfb dbus-run-session xdotool "$py"; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is missing"; exit 77; }
done
"$py" -c "import pyatspi" 2>/dev/null || { echo "skipped: pyatspi is missing"; exit 77; }
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "skipped: at-spi2-core is missing"; exit 77; }

work=$(mktemp -d)
trap 'kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "skipped: Xvfb did not start"; cat "$work/xvfb.log"; exit 77; }
export DISPLAY=":$(head -n1 "$work/display")"
# The accessibility bus's socket, the settings its service writes (enabling
# accessibility is a setting) and its caches stay in this run's own
# directory: runs side by side do not meet, and nothing outlives the run.
mkdir -m 700 "$work/run" "$work/config" "$work/cache"
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export GSETTINGS_BACKEND=memory

# Inside the session: the demo in the background, the checks in front.
dbus-run-session -- bash -c '
  ORV_ACCESSIBILITY=$5 ORV_SCREEN=sdl "$1" >"$2/demo.log" 2>&1 &
  export DEMO_PID=$!
  "$3" "$4"
  status=$?
  kill "$DEMO_PID" 2>/dev/null
  wait "$DEMO_PID" 2>/dev/null
  exit $status
' _ "$demo" "$work" "$py" "$here/$script" "$accessibility" 2> >(grep -v -e "fd limit" -e "dbus-daemon\[" -e "Activating service" -e "Successfully activated" >&2)
status=$?
# A sanitizer's report in the demo (a build with ORV_SANITIZE) fails the run.
if grep -q -e "ERROR: AddressSanitizer" -e "ERROR: LeakSanitizer" -e "runtime error:" "$work/demo.log"; then
  echo "FAIL the demo's sanitizers reported"
  status=1
fi
if [ "$status" -ne 0 ]; then
  echo "--- the demo's output"
  cat "$work/demo.log"
fi
exit "$status"
