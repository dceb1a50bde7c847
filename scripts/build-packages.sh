#!/usr/bin/env bash
# Installs what is missing and builds every package into build/packages/packages:
# the Windows setup program, the portable zip and, when GTK 3 and WebKitGTK 4.1
# are installed, the Debian package.
#
#   scripts/build-packages.sh [--for-testing] [-DPINEFORT_GAME_HOST=HOST] [CMake arguments...]
#
# The packages open http://HOST/pinefort/, HOST being the one given here or
# the project's default; never the host of an earlier configure, as the
# build folder is this command's own (run-client.sh builds in build/release
# with its stand-in portal's loopback host). A loopback host (localhost,
# 127.0.0.0/8, ::1) is refused unless --for-testing says the packages are
# for this machine's tests. At the end it prints the address each package
# opens, read from the programs the packages carry.
set -euo pipefail
source "$(dirname "$0")/common.sh"

build=$build_root/packages
packages=$build/packages
for_testing=0 host="" cmake_args=()
for argument in "$@"; do
  case $argument in
    --for-testing) for_testing=1 ;;
    -DPINEFORT_GAME_HOST=* | -DPINEFORT_GAME_HOST:*=*) host=${argument#*=}; cmake_args+=("$argument") ;;
    *) cmake_args+=("$argument") ;;
  esac
done

if [ -n "$host" ] && [ "$for_testing" = 0 ] && is_loopback_host "$host"; then
  echo "build-packages.sh: $host is this machine's own address; a package for it opens nowhere on a" \
       "player's machine. Give the portal's host (-DPINEFORT_GAME_HOST=portal.example.com), or add" \
       "--for-testing for packages meant for this machine's tests." >&2
  exit 2
fi
# No host given: the project's default, whatever an earlier run left.
[ -n "$host" ] || cmake_args+=(-UPINEFORT_GAME_HOST)

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja "${cmake_args[@]}"
host=$(sed -n 's/^PINEFORT_GAME_HOST:[A-Z]*=//p' "$build/CMakeCache.txt")
# Packages of an earlier run with other settings would be listed as this run's.
rm -rf "$packages"
cmake --build "$build" --target packages

# The start address compiled into a program: its one http://<host>/pinefort/.
carried_address() {
  grep -ao 'http://[!-~]*/pinefort/' | sort -u || true
}
# The program a package carries, on standard output.
carried_program() {
  case $1 in
    *.deb) dpkg-deb --fsys-tarfile "$1" | tar -xO ./usr/bin/pinefort ;;
    *.zip) python3 -c 'import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
sys.stdout.buffer.write(z.read(next(n for n in z.namelist() if n.endswith("pinefort.exe"))))' "$1" ;;
    # The setup program is compressed: it packs the build's pinefort.exe.
    *setup.exe) cat "$build/windows/client/shell/win32/pinefort.exe" ;;
  esac
}

expected="http://$host/pinefort/"
status=0
echo "Packages in $packages, for the portal $host:"
for package in "$packages"/*.deb "$packages"/*.zip "$packages"/*setup.exe; do
  [ -e "$package" ] || continue
  address=$(carried_program "$package" | carried_address)
  printf '  %-34s opens %s\n' "$(basename "$package")" "${address:-(no address found)}"
  if [ "$address" != "$expected" ]; then
    echo "build-packages.sh: $(basename "$package") does not open $expected" >&2
    status=1
  fi
done
exit $status
