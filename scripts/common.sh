# Shared by run-client.sh and run-tests.sh: paths, a display, the Wine prefix.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The folder that holds the commands' build folders (release, packages);
# PINEFORT_BUILD_ROOT moves them elsewhere, as the tests of the commands do.
build_root=${PINEFORT_BUILD_ROOT:-$root/build}

# Starts Xvfb on :99 when no display is set (CI, a plain SSH session).
ensure_display() {
  if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=:99
    if ! xdpyinfo >/dev/null 2>&1; then
      Xvfb :99 -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
      for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    fi
  fi
}

# Creates the prefix once and warms the Wine server, so that the first program
# started later does not wait on background services holding its stderr.
ensure_prefix() {
  local prefix=$1
  bash "$root/tests/wine/make-prefix.sh" "$prefix"
  export PINEFORT_WINEPREFIX=$prefix
  WINEPREFIX=$prefix WINEDEBUG=-all wineserver -p 2>/dev/null || true
  "$root/tests/wine/run-in-wine.sh" cmd /c exit </dev/null >/dev/null 2>&1 || true
}

build() {
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja "$@"
  cmake --build "$dir"
}

# True when the host (with an optional :port) names this machine: localhost or
# a name under it, 127.0.0.0/8 in any form the resolver reads (127.1,
# 0x7f000001), ::1 and IPv4-mapped loopback addresses, bracketed or not.
is_loopback_host() {
  python3 - "$1" <<'PYTHON'
import ipaddress, re, socket, sys
host = sys.argv[1].lower()
bracketed = re.fullmatch(r"\[([^]]*)\](:\d*)?", host)
if bracketed:
    host = bracketed.group(1)
elif host.count(":") == 1:
    host = host.split(":")[0]
host = host.rstrip(".")
def loopback(name):
    if name == "localhost" or name.endswith(".localhost"):
        return True
    try:
        return ipaddress.ip_address(socket.inet_aton(name)).is_loopback
    except OSError:
        pass
    try:
        address = ipaddress.ip_address(name)
    except ValueError:
        return False
    mapped = getattr(address, "ipv4_mapped", None)
    return address.is_loopback or bool(mapped and mapped.is_loopback)
sys.exit(0 if loopback(host) else 1)
PYTHON
}
