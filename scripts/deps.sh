#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running the project
# need. As root it installs what is missing with apt-get; otherwise it names the
# missing packages and stops.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libfreetype-dev libharfbuzz-dev libfribidi-dev libfontconfig-dev libpng-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
  libsdl2-dev libx11-dev libxtst-dev libxfixes-dev xvfb xauth xdotool
  clang libclang-rt-14-dev llvm-14
  doxygen dpkg-dev file
  python3
  libsystemd-dev dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  desktop-file-utils x11-utils openbox weston
  libdecor-0-plugin-1-cairo
  emscripten gperf chromium
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Install them as root with:" >&2
  echo "  apt-get install -y ${missing[*]}" >&2
  exit 1
fi

# Another package manager (an unattended upgrade, a second install) may hold
# apt's locks for a while: wait for it, up to ORV_APT_LOCK_WAIT seconds (five
# minutes by default), saying once what is awaited, then fail clearly.
lock_wait=${ORV_APT_LOCK_WAIT:-300}
apt_retry() {
  local deadline=$((SECONDS + lock_wait)) said=0 err status
  err=$(mktemp)
  while :; do
    status=0
    "$@" 2>"$err" || status=$?
    if [ "$status" -eq 0 ]; then
      cat "$err" >&2
      rm -f "$err"
      return 0
    fi
    if ! grep -qiE 'could not get lock|unable to lock|unable to acquire the dpkg frontend lock' "$err"; then
      cat "$err" >&2
      rm -f "$err"
      return "$status"
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      cat "$err" >&2
      rm -f "$err"
      echo "deps.sh: another package manager still holds apt's lock after ${lock_wait} s; stop it or wait, then run this again" >&2
      return 1
    fi
    if [ "$said" -eq 0 ]; then
      echo "deps.sh: waiting up to ${lock_wait} s for another package manager to release apt's lock..." >&2
      said=1
    fi
    sleep 3
  done
}

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt_retry apt-get update
apt_retry apt-get install -y --no-install-recommends "${missing[@]}"
