#!/usr/bin/env bash
# The setup program and the portable zip under Wine, in a prefix of their own
# that is made fresh for each run.
#
#   installer-test.sh <group> <work dir> <setup.exe> <zip> <pinefort.exe> <probe.exe> <skin.skn> <version>
#
# Groups: prefix (make the fresh prefix), machine (per-machine install,
# start, upgrade, uninstall), user (per-user install into a chosen folder),
# zip (the portable program), cleanup (end the prefix's Wine server).
set -u
group=$1 work=$2 setup=$3 zip=$4 built_exe=$5 probe=$6 skin=$7 version=$8
here=$(cd "$(dirname "$0")" && pwd)
prefix=$work/wineprefix
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree=d;mshtml=d'
export DISPLAY=${DISPLAY:-:99} LC_ALL=C.UTF-8
c=$prefix/drive_c
app_name=松果堡桌面版
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall'

failures=0
check() {
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
finish() { [ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }; exit 0; }

# Wine's own output goes to a log: background services inherit it, and a pipe
# to ctest would keep it waiting.
run_wine() { wine "$@" </dev/null >>"$work/wine.log" 2>&1; }

# drive_c without Windows itself and the temporary folders: what an install
# adds or leaves behind shows as a difference of two listings.
listing() {
  find "$c" \( -path "$c/windows" -o -iname temp \) -prune -o -print | sed "s|^$c/||" | LC_ALL=C sort
}
added() { LC_ALL=C comm -13 "$1" "$2"; }

# Both uninstall roots, as regedit exports them (UTF-16), decoded.
entries() {
  local out=$work/entries.reg root
  for root in HKEY_LOCAL_MACHINE HKEY_CURRENT_USER; do
    rm -f "$out"
    run_wine regedit /E "$(winepath -w "$out")" "$root\\$uninstall_key"
    [ -f "$out" ] && iconv -f UTF-16 -t UTF-8 "$out" | tr -d '\r'
  done
}
# The values of our entry under one root, one per line.
entry() {
  entries | awk -v key="[$1\\\\$(printf '%s' "$uninstall_key" | sed 's/\\/\\\\/g')\\\\Pinefort]" '
    /^\[/ { inside = ($0 == key); next } inside && NF' 
}

holds_utf16() {
  python3 -c 'import sys; sys.exit(sys.argv[2].encode("utf-16-le") not in open(sys.argv[1], "rb").read())' "$1" "$2"
}
xattr() { python3 -c 'import os, sys; print(os.getxattr(sys.argv[1], "user.DOSATTRIB").decode())' "$1" 2>/dev/null; }
fingerprint() { stat -c '%s %Y' "$1"; sha256sum <"$1"; xattr "$1"; }

# Waits for a silent uninstall: the uninstaller hands over to a copy of itself
# and returns at once.
wait_gone() {
  local i
  for i in $(seq 200); do [ -e "$1" ] || { sleep 0.5; return 0; }; sleep 0.1; done
  return 1
}

# Checks one install: the folder holds exactly our three files, the library
# is the carried one and hidden alone, the start-menu shortcut, the entry.
check_install() {
  local root=$1 folder=$2 win_folder=$3 shortcut_dir=$4 before=$5 portable_kit=$6
  listing >"$work/after-install"
  added "$before" "$work/after-install" >"$work/added"
  printf '%s\n' "$folder" "$folder/SkinKit.dll" "$folder/pinefort.exe" "$folder/uninstall.exe" \
    "$shortcut_dir/$app_name.lnk" | LC_ALL=C sort >"$work/expected-added"
  check "the install adds the folder, its three files and the start-menu shortcut, nothing else" \
    diff "$work/expected-added" "$work/added"
  check "pinefort.exe is the built program" cmp -s "$built_exe" "$c/$folder/pinefort.exe"
  check "SkinKit.dll is the library the program carries" cmp -s "$portable_kit" "$c/$folder/SkinKit.dll"
  check "SkinKit.dll has the hidden attribute alone" test "$(xattr "$c/$folder/SkinKit.dll")" = 0x2
  check "the shortcut starts the installed program" holds_utf16 "$c/$shortcut_dir/$app_name.lnk" "$win_folder\\pinefort.exe"
  entry "$root" >"$work/entry"
  local w=${win_folder//\\/\\\\}
  local expected
  for expected in "\"DisplayName\"=\"$app_name\"" "\"DisplayVersion\"=\"$version\"" "\"Publisher\"=\"Pinefort\"" \
      "\"DisplayIcon\"=\"\\\"$w\\\\pinefort.exe\\\",0\"" "\"InstallLocation\"=\"$w\"" \
      "\"UninstallString\"=\"\\\"$w\\\\uninstall.exe\\\"\"" \
      "\"QuietUninstallString\"=\"\\\"$w\\\\uninstall.exe\\\" /S\"" \
      '"NoModify"=dword:00000001' '"NoRepair"=dword:00000001'; do
    check "the entry holds $expected" grep -qxF -- "$expected" "$work/entry"
  done
  local size
  size=$(sed -n 's/^"EstimatedSize"=dword://p' "$work/entry")
  check "the entry's estimated size is the files' size in KiB" \
    test "$((16#${size:-0}))" -ge "$(( ($(stat -c %s "$built_exe") + $(stat -c %s "$portable_kit")) / 1024 ))"
  check "there is one entry named $app_name" test "$(entries | grep -cxF "\"DisplayName\"=\"$app_name\"")" = 1
}

# Uninstalls silently; the folder keeps only the file the user put there.
check_uninstall() {
  local root=$1 folder=$2 before=$3
  echo "my notes" >"$c/$folder/notes.txt"
  run_wine "$c/$folder/uninstall.exe" /S
  check "the uninstaller finishes" wait_gone "$c/$folder/uninstall.exe"
  listing >"$work/after-uninstall"
  printf '%s\n' "$folder" "$folder/notes.txt" | LC_ALL=C sort >"$work/expected-left"
  check "the uninstall leaves only the user's file and its folder" \
    diff "$work/expected-left" <(added "$before" "$work/after-uninstall")
  check "nothing the uninstall should keep is gone" \
    test -z "$(LC_ALL=C comm -23 "$before" "$work/after-uninstall")"
  check "the user's file is intact" grep -qx "my notes" "$c/$folder/notes.txt"
  check "the entry is gone" test -z "$(entry "$root")"
  rm -rf "${c:?}/$folder"
}

# The zip's program, unpacked into a folder of its own and started there: it
# writes the library it carries. Prints that library's path.
portable_kit() {
  local dir=$work/portable
  rm -rf "$dir" && mkdir -p "$dir"
  python3 -m zipfile -e "$zip" "$dir" && run_wine "$probe" "$(winepath -w "$dir/pinefort.exe")" "$(winepath -w "$skin")"
  echo "$dir/SkinKit.dll"
}

case $group in
prefix)
  rm -rf "$work" && mkdir -p "$work"
  bash "$here/../../wine/make-prefix.sh" "$prefix" >"$work/prefix.log" 2>&1 || { echo "FAIL: prefix"; exit 1; }
  run_wine cmd /c exit
  echo "ok: fresh prefix $prefix"
  ;;

zip)
  names=$(python3 -c 'import sys, zipfile; print(" ".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$zip")
  check "the zip holds pinefort.exe alone" test "$names" = pinefort.exe
  kit=$(portable_kit)
  check "the zip's pinefort.exe is the built program" cmp -s "$built_exe" "$work/portable/pinefort.exe"
  check "the portable program starts skinned and writes its library hidden" test "$(xattr "$kit")" = 0x2
  finish
  ;;

machine)
  kit=$(portable_kit)
  listing >"$work/before"
  folder="Program Files/Pinefort"
  menu="ProgramData/Microsoft/Windows/Start Menu/Programs"
  run_wine "$setup" /S
  check_install HKEY_LOCAL_MACHINE "$folder" 'C:\Program Files\Pinefort' "$menu" "$work/before" "$kit"

  # The installed program starts skinned and leaves its library as it is.
  fingerprint "$c/$folder/SkinKit.dll" >"$work/kit-before-start"
  listing >"$work/before-start"
  echo "probe: $(wine "$probe" "C:\\Program Files\\Pinefort\\pinefort.exe" "$(winepath -w "$skin")" 2>>"$work/wine.log" </dev/null)"
  check "the installed program starts skinned and closes with exit code 0" test "${PIPESTATUS[0]}" = 0
  check "the start leaves the library untouched (size, time, bytes, attribute)" \
    diff "$work/kit-before-start" <(fingerprint "$c/$folder/SkinKit.dll")
  check "the start writes nothing" diff "$work/before-start" <(listing)

  # A second install, now with the desktop shortcut, upgrades in place.
  run_wine "$setup" /S /DesktopShortcut
  listing >"$work/after-second"
  check "the second install adds only the desktop shortcut" \
    diff <(echo "users/Public/Desktop/$app_name.lnk") <(added "$work/after-install" "$work/after-second")
  check "the second install leaves one copy of everything" \
    test -z "$(LC_ALL=C comm -23 "$work/after-install" "$work/after-second")"
  check "there is still one entry" test "$(entries | grep -cxF "\"DisplayName\"=\"$app_name\"")" = 1
  check "the library stays hidden alone" test "$(xattr "$c/$folder/SkinKit.dll")" = 0x2
  check_uninstall HKEY_LOCAL_MACHINE "$folder" "$work/before"
  finish
  ;;

user)
  kit=$(portable_kit)
  mkdir -p "$c/Games"  # a folder of the user's, to install into
  listing >"$work/before"
  folder="Games/松果堡"
  menu="users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
  run_wine "$setup" /S /CurrentUser '/D=C:\Games\松果堡'
  check_install HKEY_CURRENT_USER "$folder" 'C:\Games\松果堡' "$menu" "$work/before" "$kit"
  check "the per-user install writes no per-machine entry" test -z "$(entry HKEY_LOCAL_MACHINE)"
  # Without /D= the next install finds the folder of the first.
  run_wine "$setup" /S /CurrentUser
  check "the second install upgrades in the chosen folder" diff "$work/after-install" <(listing)
  # An uninstall with nothing of the user's left removes the folder too.
  run_wine "$c/$folder/uninstall.exe" /S
  check "the uninstaller finishes" wait_gone "$c/$folder/uninstall.exe"
  check "the uninstall leaves drive C as it was before the install" diff "$work/before" <(listing)
  check "the entry is gone" test -z "$(entry HKEY_CURRENT_USER)"
  finish
  ;;

cleanup)
  wineserver -k 2>/dev/null
  echo "ok: Wine server of $prefix ended"
  ;;

*)
  echo "unknown group $group" >&2
  exit 2
  ;;
esac
