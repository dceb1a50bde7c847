#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12 (only what is missing):
# CMake, the host compilers, GoogleTest and zlib (the skin compiler's
# compressor), MinGW-w64, 32-bit Wine, Xvfb and
# the tools for looking at the screen (and openbox, a real window manager for the
# native client's tests), a CJK font for the Chinese texts, and
# clang's sanitizer and libFuzzer run times (llvm: symbolized reports), clang-format
# for the house style, and
# the packaging tools (NSIS; dpkg-dev, lintian, hardening-check and the desktop and AppStream
# validators for the Debian package; zlib for the icon's PNG images).
# GTK 3 with WebKitGTK 4.1 and glib-compile-resources for the native client;
# openbox and xrdb for its tests under a real window manager and another font DPI.
# Extra package names on the command line are installed too when missing.
set -euo pipefail
packages=(cmake ninja-build g++ clang clang-format libclang-rt-14-dev llvm googletest libgtest-dev zlib1g-dev
          g++-mingw-w64-i686 wine wine32:i386 xvfb x11-utils xdotool imagemagick openbox
          fonts-wqy-microhei python3 zstd
          nsis zlib1g-dev dpkg-dev lintian devscripts desktop-file-utils appstream file
          pkg-config libgtk-3-dev libwebkit2gtk-4.1-dev libglib2.0-dev-bin
          openbox x11-xserver-utils)
packages+=("$@")  # what one caller needs beyond these, e.g. chromium for the benchmarks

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
