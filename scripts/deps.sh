#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running the project
# need. As root it installs what is missing with apt-get; otherwise it names the
# missing packages and stops.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libfreetype-dev libharfbuzz-dev libfribidi-dev libfontconfig-dev libpng-dev
  fonts-dejavu-core fonts-liberation2
  libsdl2-dev libx11-dev libxtst-dev libxfixes-dev xvfb xdotool
  clang libclang-rt-14-dev llvm-14
  doxygen dpkg-dev file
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

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
