#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run, test and benchmark.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ninja-build lld
  libsdl1.2-compat-dev libsdl-mixer1.2-dev
  libtinyxml-dev libjpeg-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
  xvfb xauth x11-apps xdotool imagemagick
  libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev libpng-dev libx11-dev
  clang libclang-rt-dev
  fonts-dejavu-core libfreetype-dev libvorbis-dev vorbis-tools
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# libsdl1.2-compat-dev stands in the same command as libsdl-mixer1.2-dev, so apt keeps the
# maintained compatibility SDL instead of pulling in the classic one.
$SUDO apt-get install -y -qq --no-install-recommends "${PACKAGES[@]}"
