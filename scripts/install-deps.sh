#!/usr/bin/env bash
# Installs every Debian package the build, the game, the tests and the
# benchmarks need. Idempotent: installs only what is missing.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ clang pkg-config
  # game
  libsdl2-dev libgl1-mesa-dev libgl1-mesa-dri libglu1-mesa-dev
  # tests: frameworks, oracles and headless display
  libgtest-dev libgmock-dev libx11-dev libxdamage-dev libglm-dev libstb-dev python3 python3-lzss ffmpeg
  xvfb xauth xdotool x11-utils imagemagick
  # the core X fonts SDL's message boxes draw with (only recommended by xvfb)
  xfonts-base
  # sanitizers and fuzzing
  libclang-rt-14-dev
  # benchmarks
  libbenchmark-dev libavcodec-dev libavutil-dev
  # placeholder data: the font atlas is rasterised from a free font
  libfreetype-dev fonts-dejavu-core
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

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
