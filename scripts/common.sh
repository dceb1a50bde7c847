# Shared by run-client.sh and run-tests.sh: paths, a display, the Wine prefix.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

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
