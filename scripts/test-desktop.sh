#!/usr/bin/env bash
# The window tests on a real desktop, run by the test command after the
# suites: the demonstration program's window suite (test_demoscreen) again
# on an X server of its own with openbox managing the windows: frames and
# allowed actions, centring as seen, modal dialogs above their owner,
# minimise and restore, the window manager's close. Skipped, with the
# reason, when openbox is not installed.
#
#   bash scripts/test-desktop.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
suite=$build/tests/test_demoscreen
[ -x "$suite" ] || { echo "test-desktop: $suite is not built" >&2; exit 1; }

for tool in Xvfb openbox; do
  if ! command -v "$tool" >/dev/null; then
    echo "test-desktop: skipped: $tool is not installed (bash scripts/deps.sh installs it as root)"
    exit 0
  fi
done

work=$(mktemp -d /tmp/orv-desktop-XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A free display, chosen by the server itself (others run Xvfb at the same time).
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "test-desktop: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
  || { cat "$work/openbox.log" >&2; echo "test-desktop: openbox did not start" >&2; exit 1; }

echo "== window tests under openbox ($DISPLAY) =="
# The suite's own marker tells it that its X server is already there.
ORV_XVFB_MARKER=$work/marker ORV_SCREEN=sdl ORV_SCALE=1 LC_ALL=C.UTF-8 \
  "$suite" --gtest_filter="${ORV_DESKTOP_FILTER:-WindowManager.*:DemoScreen.CloseRequest*:DemoScreen.WindowCarries*}"
