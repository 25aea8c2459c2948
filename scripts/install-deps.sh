#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need, when any is missing.
set -euo pipefail
# The last lines are the screen reader walk's (Orca, the accessibility bus, gdbus and key presses)
# and the bus test's (libatspi's Python binding, as a reader's client of the bus).
packages=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev qt6-base-dev qt6-base-private-dev libharfbuzz-dev pkgconf libgl-dev xvfb
  fonts-dejavu-core python3
  orca at-spi2-core dbus-daemon libglib2.0-bin xdotool
  python3-gi gir1.2-atspi-2.0)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
