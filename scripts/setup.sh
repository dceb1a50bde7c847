#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12 (only what is missing):
# CMake, the host compilers, GoogleTest and zlib (the skin compiler's
# compressor), MinGW-w64, 32-bit Wine, Xvfb and
# the tools for looking at the screen, a CJK font for the Chinese texts, and
# clang's sanitizer and libFuzzer run times (llvm: symbolized reports).
set -euo pipefail
packages=(cmake ninja-build g++ clang libclang-rt-14-dev llvm googletest libgtest-dev zlib1g-dev
          g++-mingw-w64-i686 wine wine32:i386 xvfb x11-utils xdotool imagemagick
          fonts-wqy-microhei python3 zstd)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo dpkg --add-architecture i386
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
