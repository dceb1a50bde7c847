#!/usr/bin/env bash
# The packaging command builds packages for the portal they name.
#
#   packages-command-test.sh <work dir> <source dir> <version> <with deb: 0|1>
#
# With PINEFORT_BUILD_ROOT pointing into the work folder, the commands'
# build folders are the test's own: the release folder is configured as
# run-client.sh configures it (the stand-in portal's loopback host), then the
# packaging command builds once with a portal's host and once with none; the
# programs inside the packages must open that host, then the project's
# default. Loopback hosts are refused without --for-testing, before anything
# is built.
set -u
work=$1 source=$2 version=$3 with_deb=$4
export LC_ALL=C.UTF-8
export PINEFORT_BUILD_ROOT=$work
command=$source/scripts/build-packages.sh

failures=0
check() {
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}

rm -rf "$work" && mkdir -p "$work"
packages=$work/packages/packages
default_host=$(sed -n 's/^set(PINEFORT_GAME_HOST "\([^"]*\)".*/\1/p' "$source/CMakeLists.txt")
[ -n "$default_host" ] || { echo "FAIL: no default host in $source/CMakeLists.txt"; exit 1; }

# Which hosts count as this machine's own.
source "$source/scripts/common.sh"
while read -r expected host; do
  actual=other
  is_loopback_host "$host" && actual=loopback
  check "$host is $expected" test "$actual" = "$expected"
done <<'HOSTS'
loopback 127.0.0.1:38153
loopback 127.45.6.7
loopback 127.1:8080
loopback 2130706433
loopback localhost
loopback LocalHost:80
loopback localhost.
loopback game.localhost
loopback [::1]:8080
loopback ::1
loopback [::ffff:127.0.0.1]
other pinefort-portal.invalid
other portal.example.com:8080
other 127.0.0.1.example.com
other localhost.example.com
other 128.0.0.1
other 10.0.0.1
other [2001:db8::1]:8080
HOSTS

# Refused before any build, with the way out named.
for host in 127.0.0.1:38153 localhost '[::1]:8080'; do
  bash "$command" "-DPINEFORT_GAME_HOST=$host" >"$work/refused.log" 2>&1
  status=$?
  check "a package for $host is refused (status $status)" test "$status" = 2
  check "the refusal names --for-testing" grep -q -- '--for-testing' "$work/refused.log"
done
check "nothing was built for a refused host" test ! -e "$work/packages"

# The program each package carries, on standard output.
carried_program() {
  case $1 in
    *.deb) dpkg-deb --fsys-tarfile "$1" | tar -xO ./usr/bin/pinefort ;;
    *.zip) python3 -c 'import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
names = [n for n in z.namelist() if n.endswith("pinefort.exe")]
sys.stdout.buffer.write(z.read(names[0]) if names else b"")' "$1" ;;
  esac
}
# Every package of this version opens http://<host>/pinefort/ and no other address.
packages_open() {
  local host=$1 package addresses
  local list=("$packages/pinefort-$version-windows.zip")
  [ "$with_deb" = 0 ] || list+=("$packages/pinefort_${version}_$(dpkg --print-architecture).deb")
  for package in "${list[@]}"; do
    addresses=$(carried_program "$package" | grep -ao 'http://[!-~]*/pinefort/' | sort -u | tr '\n' ' ')
    check "$(basename "$package") opens http://$host/pinefort/ (${addresses:-none})" \
      test "$addresses" = "http://$host/pinefort/ "
  done
}

# The release folder as run-client.sh leaves it after a stand-in run.
stand_in=127.0.0.1:38153
cmake -S "$source" -B "$work/release" -G Ninja "-DPINEFORT_GAME_HOST=$stand_in" >"$work/release.log" 2>&1
check "the release folder was configured with the stand-in host" \
  grep -qx "PINEFORT_GAME_HOST:STRING=$stand_in" "$work/release/CMakeCache.txt"

bash "$command" -DPINEFORT_GAME_HOST=portal.example.com:8080 >"$work/build-1.log" 2>&1
check "the packaging command succeeds with a portal's host" test $? = 0
packages_open portal.example.com:8080
check "it prints the address each package opens" \
  test "$(grep -c ' opens http://portal\.example\.com:8080/pinefort/$' "$work/build-1.log")" -ge $((2 + with_deb))

bash "$command" >"$work/build-2.log" 2>&1
check "the packaging command succeeds with no host given" test $? = 0
packages_open "$default_host"
check "the release folder keeps its own host" \
  grep -qx "PINEFORT_GAME_HOST:STRING=$stand_in" "$work/release/CMakeCache.txt"

if [ "$failures" -eq 0 ]; then
  rm -rf "$work"
else
  tail -n 20 "$work"/build-*.log
  echo "$failures check(s) failed"
  exit 1
fi
