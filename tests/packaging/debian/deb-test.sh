#!/usr/bin/env bash
# The Debian package of the native client.
#
#   deb-test.sh <group> <work dir> <package.deb> <version> <app id>
#
# Groups: contents (files, owners, modes, stripped binary, control fields and
# the font dependency, icons, the metainfo's names against the desktop
# entry's), lint (lintian --pedantic without errors or warnings, desktop
# entry and metainfo valid), hardening (hardening-check on the binary),
# install (as root: dpkg installs it, the binary starts under the display
# with the window class its desktop entry names, removing it leaves nothing
# of ours; otherwise the extracted binary starts).
set -u
group=$1 work=$2 deb=$3 version=$4 app_id=$5
export LC_ALL=C.UTF-8

failures=0
check() {
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
finish() { [ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }; exit 0; }

rm -rf "$work" && mkdir -p "$work"
dpkg-deb -x "$deb" "$work/root"
dpkg-deb -c "$deb" >"$work/listing"
icon_sizes="16 24 32 48 64 128 256"

# Every path the package ships, as dpkg-deb lists them, without "./".
shipped() { awk '{ print $6 }' "$work/listing" | sed 's|^\./||; s|/$||' | grep -v '^$'; }

# A started binary shows a window on the display within 20 s; its WM_CLASS,
# as xprop reads it, goes to $work/wm_class. Its user data and cache folders
# are $work/xdg/data and $work/xdg/cache; it runs until WebKit's folders are
# there (10 s at most).
starts_with_window() {
  local pid window found=1
  : >"$work/wm_class"
  rm -rf "$work/xdg"
  XDG_DATA_HOME=$work/xdg/data XDG_CACHE_HOME=$work/xdg/cache "$1" >"$work/start.log" 2>&1 &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1)
  if [ -n "$window" ]; then
    found=0
    xprop -id "$window" WM_CLASS >"$work/wm_class" 2>&1
    for _ in $(seq 100); do
      [ -d "$work/xdg/data/pinefort" ] && [ -d "$work/xdg/cache/pinefort" ] && break
      sleep 0.1
    done
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return $found
}

# Both parts of the window's class (instance and class) are the desktop
# entry's StartupWMClass, which docks match the window with.
window_class_matches_entry() {
  local wanted
  wanted=$(sed -n 's/^StartupWMClass=//p' "$work/root/usr/share/applications/$app_id.desktop")
  echo "window: $(cat "$work/wm_class"); StartupWMClass=$wanted"
  [ -n "$wanted" ] && grep -qxF "WM_CLASS(STRING) = \"$wanted\", \"$wanted\"" "$work/wm_class"
}

# WebKit's site data and cache are in folders named pinefort, whatever the
# program's name for its windows, and in no other folder.
webkit_folders_are_pinefort() {
  echo "user folders used: $(cd "$work/xdg" && find . -mindepth 2 -maxdepth 2 | LC_ALL=C sort | tr '\n' ' ')"
  [ -d "$work/xdg/data/pinefort" ] && [ -d "$work/xdg/cache/pinefort" ] &&
    [ ! -e "$work/xdg/data/$app_id" ] && [ ! -e "$work/xdg/cache/$app_id" ]
}

png_size() { python3 -c 'import struct, sys; d = open(sys.argv[1], "rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8] == b"\x89PNG\r\n\x1a\n" else "not a PNG")' "$1"; }

case $group in
contents)
  {
    echo usr/bin/pinefort
    echo "usr/share/applications/$app_id.desktop"
    echo "usr/share/metainfo/$app_id.metainfo.xml"
    for s in $icon_sizes; do echo "usr/share/icons/hicolor/${s}x${s}/apps/$app_id.png"; done
    echo usr/share/doc/pinefort/copyright
    echo usr/share/doc/pinefort/changelog.gz
    echo usr/share/man/man6/pinefort.6.gz
  } | LC_ALL=C sort >"$work/expected-files"
  check "the package holds exactly the expected files" \
    diff "$work/expected-files" <(grep -v '^d' "$work/listing" | awk '{ print $6 }' | sed 's|^\./||' | LC_ALL=C sort)
  check "everything belongs to root:root" test -z "$(awk '$2 != "root/root"' "$work/listing")"
  check "the binary is mode 755, every other file 644, every folder 755" test -z "$(awk '
      /^d/ { if ($1 != "drwxr-xr-x") print; next }
      $6 == "./usr/bin/pinefort" { if ($1 != "-rwxr-xr-x") print; next }
      { if ($1 != "-rw-r--r--") print }' "$work/listing")"
  check "the binary is stripped" bash -c "file -b '$work/root/usr/bin/pinefort' | grep -q ', stripped'"
  check "the control file names the package and version" \
    test "$(dpkg-deb -f "$deb" Package Version Architecture | tr '\n' ' ')" = \
         "Package: pinefort Version: $version Architecture: $(dpkg --print-architecture) "
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  check "Depends comes from the binary's libraries (libc6 among them)" grep -q 'libc6 (>= ' <<<"$depends"
  check "Depends asks for a CJK font" grep -qE '(^|, )fonts-noto-cjk \| fonts-wqy-microhei(,|$)' <<<"$depends"
  for lib in $(objdump -p "$work/root/usr/bin/pinefort" | awk '/NEEDED/ { print $2 }'); do
    # The package of this architecture that holds the library (a 32-bit copy
    # may be installed beside it, for Wine).
    owner=$(dpkg -S "*/$lib" 2>/dev/null | grep -F ":$(dpkg --print-architecture):" | head -1 | cut -d: -f1)
    pattern=$(sed 's/[][+.*^$()|?{}\\]/\\&/g' <<<"$owner")
    [ -n "$owner" ] && check "Depends covers $lib ($owner)" grep -qE "(^|, )$pattern( |,|$)" <<<"$depends"
  done
  for s in $icon_sizes; do
    check "the ${s}x${s} icon is a PNG of that size" \
      test "$(png_size "$work/root/usr/share/icons/hicolor/${s}x${s}/apps/$app_id.png")" = "${s}x${s}"
  done
  check "the changelog names this version" \
    bash -c "zcat '$work/root/usr/share/doc/pinefort/changelog.gz' | head -1 | grep -qF 'pinefort ($version)'"
  check "the metainfo lists this version's release" \
    grep -qF "<release version=\"$version\"" "$work/root/usr/share/metainfo/$app_id.metainfo.xml"
  desktop=$work/root/usr/share/applications/$app_id.desktop
  for line in "Name=松果堡桌面版" "Name[en]=Pinefort" "Categories=Game;" "Exec=pinefort" "Icon=$app_id" \
              "StartupWMClass=$app_id"; do
    check "the desktop entry has $line" grep -qxF "$line" "$desktop"
  done
  # Every name of the desktop entry, by language, is the metainfo's name in
  # that language, and the other way round.
  names() {
    python3 - "$desktop" "$work/root/usr/share/metainfo/$app_id.metainfo.xml" "$1" <<'PYTHON'
import re, sys, xml.etree.ElementTree as tree
desktop, metainfo, which = sys.argv[1:]
if which == "desktop":
    for line in open(desktop, encoding="utf-8"):
        m = re.match(r"Name(?:\[([^]]+)\])?=(.*)$", line.rstrip("\n"))
        if m:
            print((m.group(1) or "").replace("_", "-"), m.group(2))
else:
    lang = "{http://www.w3.org/XML/1998/namespace}lang"
    for name in tree.parse(metainfo).getroot().findall("name"):
        print(name.get(lang, "").replace("_", "-"), name.text)
PYTHON
  }
  check "the metainfo's names are the desktop entry's" diff <(names desktop | sort) <(names metainfo | sort)
  finish
  ;;

lint)
  lintian --pedantic --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1
  status=$?
  sed 's/^/lintian: /' "$work/lintian.txt"
  check "lintian --pedantic reports no error or warning" test "$status" = 0
  check "desktop-file-validate accepts the desktop entry" \
    desktop-file-validate "$work/root/usr/share/applications/$app_id.desktop"
  check "appstreamcli accepts the metainfo" \
    appstreamcli validate --no-net --pedantic "$work/root/usr/share/metainfo/$app_id.metainfo.xml"
  finish
  ;;

hardening)
  # Control-flow protection shows as the IBT and SHSTK property of the whole
  # binary only when every object linked has it, C library start files
  # included; Debian 12's do not, so no program built there has it (dpkg's
  # own neither). A one-line program built with the flag tells whether this
  # system can mark it; where it cannot, the binary's own code must still
  # carry the landing pads the flag puts at each function's start: without
  # the flag only the compiler's start files bring a few.
  binary=$work/root/usr/bin/pinefort
  echo 'int main(void) { return 0; }' >"$work/probe.c"
  options=()
  if ! { gcc -fcf-protection -O2 "$work/probe.c" -o "$work/probe" &&
         hardening-check "$work/probe" | grep -q 'Control flow integrity: yes'; }; then
    echo "this system's start files lack the IBT and SHSTK mark: counting landing pads instead"
    options+=(--nocfprotection)
    pads=$(objdump -d "$binary" | grep -c 'endbr64')
    check "the code carries control-flow landing pads ($pads)" test "$pads" -gt 50
  fi
  hardening-check "${options[@]}" "$binary" >"$work/hardening.txt" 2>&1
  status=$?
  sed 's/^/hardening-check: /' "$work/hardening.txt"
  check "hardening-check passes" test "$status" = 0
  for feature in "Stack protected" "Fortify Source functions" "Read-only relocations" "Immediate binding"; do
    check "$feature" grep -q "$feature: yes" "$work/hardening.txt"
  done
  finish
  ;;

install)
  if [ "$(id -u)" -ne 0 ]; then
    echo "not root: starting the extracted binary instead of installing"
    check "the extracted binary starts and shows its window" starts_with_window "$work/root/usr/bin/pinefort"
    check "the window's class is the desktop entry's StartupWMClass" window_class_matches_entry
    check "WebKit keeps its data in folders named pinefort" webkit_folders_are_pinefort
    finish
  fi
  if dpkg-query -W -f='${Status}' pinefort 2>/dev/null | grep -q installed; then
    echo "FAIL: a pinefort package is installed already; not touching it"
    exit 1
  fi
  # dpkg waits for nobody: retry while another install holds its lock.
  dpkg_retry() {
    local i
    for i in $(seq 60); do
      dpkg "$@" >>"$work/dpkg.log" 2>&1 && return 0
      grep -q 'lock' "$work/dpkg.log" || return 1
      sleep 2
    done
    return 1
  }
  check "dpkg installs the package" dpkg_retry -i "$deb"
  check "the installed binary is the package's" cmp -s /usr/bin/pinefort "$work/root/usr/bin/pinefort"
  check "the installed binary starts and shows its window" starts_with_window /usr/bin/pinefort
  check "the window's class is the desktop entry's StartupWMClass" window_class_matches_entry
  check "WebKit keeps its data in folders named pinefort" webkit_folders_are_pinefort
  check "dpkg removes the package" dpkg_retry --purge pinefort
  left=$(shipped | while read -r p; do
    [ -d "/$p" ] && continue  # shared folders such as /usr/share stay
    [ -e "/$p" ] && echo "/$p"
  done)
  check "nothing of ours is left (${left:-none})" test -z "$left"
  check "our doc folder is gone" test ! -e /usr/share/doc/pinefort
  finish
  ;;

*)
  echo "unknown group $group" >&2
  exit 2
  ;;
esac
