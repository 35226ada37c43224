#!/usr/bin/env bash
# The window tests on a real desktop, run by the test command after the
# suites: the demonstration program's window suite (test_demoscreen) again
# on an X server of its own with openbox managing the windows (frames and
# allowed actions, centring as seen, the window manager's close), then the
# demo on a Wayland compositor (weston on its X11 backend, on another X
# server of its own; the demo gets only WAYLAND_DISPLAY): its first complete
# frame against the headless picture under the title bar SDL draws, the app
# id and the dialog's parent, and the close box ending it with 0. Weston's
# headless backend offers no seat, which SDL 2.26 cannot start without. Each
# part is skipped, with the reason, when its program is not installed.
#
#   bash scripts/test-desktop.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
suite=$build/tests/test_demoscreen
[ -x "$suite" ] || { echo "test-desktop: $suite is not built" >&2; exit 1; }

command -v Xvfb >/dev/null || { echo "test-desktop: skipped: Xvfb is not installed (bash scripts/deps.sh installs it as root)"; exit 0; }

work=$(mktemp -d /tmp/orv-desktop-XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# start_x NAME: an X server on a free display, chosen by the server itself
# (others run Xvfb at the same time); sets DISPLAY.
start_x() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/$1.display" 2>"$work/$1.log" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/$1.display" ] && break; sleep 0.1; done
  [ -s "$work/$1.display" ] || { cat "$work/$1.log" >&2; echo "test-desktop: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -1 "$work/$1.display")"
}
unset WAYLAND_DISPLAY
# The suite's own marker tells it that its X server is already there.
suite_env=(ORV_XVFB_MARKER="$work/marker" ORV_SCREEN=sdl ORV_SCALE=1 LC_ALL=C.UTF-8)

if command -v openbox >/dev/null; then
  start_x openbox
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
    || { cat "$work/openbox.log" >&2; echo "test-desktop: openbox did not start" >&2; exit 1; }
  echo "== window tests under openbox ($DISPLAY) =="
  env "${suite_env[@]}" "$suite" \
    --gtest_filter="${ORV_DESKTOP_FILTER:-WindowManager.*:DemoScreen.CloseRequest*:DemoScreen.WindowCarries*}"
else
  echo "test-desktop: openbox part skipped: openbox is not installed (bash scripts/deps.sh installs it as root)"
fi

# The title bar on weston, which draws none, is libdecor's plugin's.
decor_plugins=(/usr/lib/*/libdecor/plugins-1/*.so)
if ! command -v weston >/dev/null; then
  echo "test-desktop: Wayland part skipped: weston is not installed (bash scripts/deps.sh installs it as root)"
elif [ ! -e "${decor_plugins[0]}" ]; then
  echo "test-desktop: Wayland part skipped: no libdecor plugin draws the title bars (libdecor-0-plugin-1-cairo; bash scripts/deps.sh installs it as root)"
else
  start_x weston
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  weston --backend=x11-backend.so --use-pixman --socket=orv-wayland --width=1024 --height=768 --idle-time=0 \
    >"$work/weston.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/orv-wayland" ] && break; sleep 0.1; done
  [ -S "$XDG_RUNTIME_DIR/orv-wayland" ] || { cat "$work/weston.log" >&2; echo "test-desktop: weston did not start" >&2; exit 1; }
  echo "== the demo on Wayland (weston on $DISPLAY) =="
  env "${suite_env[@]}" ORV_TEST_WAYLAND_DISPLAY=orv-wayland "$suite" --gtest_filter='Wayland.*'
fi
