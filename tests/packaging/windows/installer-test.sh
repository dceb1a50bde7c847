#!/usr/bin/env bash
# The setup program and the portable zip under Wine, each group in a fresh
# prefix of its own, copied from one made fresh for each run.
#
#   installer-test.sh <group> <work dir> <setup.exe> <zip> <pinefort.exe> <probe.exe> <skin.skn> <version>
#
# Groups: prefix (make the fresh prefix), machine (per-machine install,
# start, upgrade, uninstall), user (per-user install into a chosen folder),
# zip (the portable program), running (setup and uninstall while the program
# runs), readonly (setup into a folder it cannot write), restore (a write
# failure after a replaced file), leftovers (what the uninstaller keeps and
# removes), shortcut (the desktop-shortcut choice across updates), refusals
# (the other mode's install, a downgrade), interactive (the questions and
# messages of interactive runs), cleanup (end the Wine servers).
set -u
group=$1 work=$2 setup=$3 zip=$4 built_exe=$5 probe=$6 skin=$7 version=$8
here=$(cd "$(dirname "$0")" && pwd)
template=$work/template
prefix=$work/prefixes/$group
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
finish() {
  wineserver -k 2>/dev/null
  rm -rf "$prefix"
  [ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
  exit 0
}

# A copy of the run's fresh prefix for this group alone, its server warmed.
fresh_prefix() {
  rm -rf "$prefix" && mkdir -p "$work/prefixes" && cp -a "$template" "$prefix" && run_wine cmd /c exit
}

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

# Exit status of a Windows command line run as written: NSIS reads /D= and
# _?= only unquoted at the end, which wine's own argument quoting breaks.
exec_status() { wine "$probe" --exec "$1" </dev/null >>"$work/wine.log" 2>&1; echo $?; }

# Runs a command line interactively, answering its message boxes with one
# button; the boxes' texts and the exit code go to a file.
answers() { wine "$probe" --answer "$2" "$3" </dev/null 2>>"$work/wine.log" | tr -d '\r' >"$1"; }

# Starts the installed program (Windows path $1) in the background and waits
# until its window is up; stop_program closes it and checks that it ended well.
start_program() {
  stop_file=$work/$group-stop
  rm -f "$stop_file" "$stop_file.ready"
  wine "$probe" --run-until "$1" "$(winepath -w "$stop_file")" </dev/null >>"$work/wine.log" 2>&1 &
  program_pid=$!
  local i
  for i in $(seq 200); do [ -e "$stop_file.ready" ] && return 0; sleep 0.1; done
  return 1
}
stop_program() { touch "$stop_file"; wait "$program_pid"; }

# A read-only view ($work/<group>-ro) of an empty folder ($work/<group>-ro-source)
# for the setup to fail on; needs root. The unmount retries while Wine still
# holds the folder, and detaches it lazily as a last resort.
read_only=$work/$group-ro
mount_read_only() {
  mkdir -p "$read_only-source" "$read_only" && mount --bind -o ro "$read_only-source" "$read_only"
}
unmount_read_only() {
  local i
  for i in $(seq 20); do umount "$read_only" 2>/dev/null && return 0; sleep 0.2; done
  umount -l "$read_only"
}
unmount_stale() {
  local m
  for m in $(findmnt -rn -o TARGET | grep -F "$work/"); do umount -l "$m"; done
}

# The per-user install's folder (under the user's local application data),
# empty when there is none.
user_install_folder() {
  local exe
  exe=$(find "$c/users" -path '*/Programs/Pinefort/pinefort.exe' | head -1)
  [ -n "$exe" ] && dirname "$exe"
}

# Every file of a folder with its size, time, bytes and attribute word.
folder_state() {
  local f
  for f in "$1"/* "$1"/.[!.]*; do [ -e "$f" ] && { echo "${f##*/}"; fingerprint "$f"; stat -c %i "$f"; }; done
}

# A fresh per-machine install in $folder with its program running, its files
# and its entry as they were then in files-before and entry-before.
install_and_start_for_machine() {
  fresh_prefix
  folder="$c/Program Files/Pinefort"
  run_wine "$setup" /S
  check "the program starts from its install" start_program 'C:\Program Files\Pinefort\pinefort.exe'
  folder_state "$folder" >"$work/files-before"
  entry HKEY_LOCAL_MACHINE >"$work/entry-before"
}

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
  python3 -m zipfile -e "$zip" "$dir" && run_wine "$probe" "$(winepath -w "$dir/Pinefort/pinefort.exe")" "$(winepath -w "$skin")"
  echo "$dir/Pinefort/SkinKit.dll"
}

case $group in
prefix)
  [ -d "$work" ] && unmount_stale
  rm -rf "$work" && mkdir -p "$work"
  bash "$here/../../wine/make-prefix.sh" "$template" >"$work/prefix.log" 2>&1 || { echo "FAIL: prefix"; exit 1; }
  WINEPREFIX=$template wineserver -w
  echo "ok: fresh prefix $template"
  ;;

zip)
  fresh_prefix
  # One folder, so that "extract here" never scatters the program and its
  # library among other files.
  names=$(python3 -c 'import sys, zipfile; print(" ".join(n for n in zipfile.ZipFile(sys.argv[1]).namelist() if n != "Pinefort/"))' "$zip")
  check "the zip holds Pinefort/pinefort.exe alone" test "$names" = Pinefort/pinefort.exe
  kit=$(portable_kit)
  check "the zip's pinefort.exe is the built program" cmp -s "$built_exe" "$work/portable/Pinefort/pinefort.exe"
  check "the portable program starts skinned and writes its library hidden" test "$(xattr "$kit")" = 0x2
  check "the program's manifest carries the project version" \
    grep -qaF "name=\"Pinefort.DesktopClient\" version=\"$version.0\"" "$built_exe"
  finish
  ;;

machine)
  fresh_prefix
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
  fresh_prefix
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

running)
  install_and_start_for_machine
  listing >"$work/before"
  check "a silent setup over the running program exits with 3" test "$(run_wine "$setup" /S; echo $?)" = 3
  check "it changes no file (size, time, bytes, attribute, inode)" diff "$work/files-before" <(folder_state "$folder")
  check "it changes nothing on drive C" diff "$work/before" <(listing)
  check "it leaves the entry as it was" diff "$work/entry-before" <(entry HKEY_LOCAL_MACHINE)
  check "a silent setup into another folder, which would remove the running install, exits with 3" \
    test "$(run_wine "$setup" /S '/D=C:\Elsewhere'; echo $?)" = 3
  check "it creates no other folder" test ! -e "$c/Elsewhere"
  check "it changes no file there either" diff "$work/files-before" <(folder_state "$folder")
  # In place (_?=) the uninstaller's own exit status reaches the caller.
  check "a silent uninstall while the program runs exits with 3" \
    test "$(exec_status "\"C:\Program Files\Pinefort\uninstall.exe\" /S _?=C:\Program Files\Pinefort")" = 3
  check "it keeps every file" diff "$work/files-before" <(folder_state "$folder")
  check "it keeps everything on drive C" diff "$work/before" <(listing)
  check "it keeps the entry" diff "$work/entry-before" <(entry HKEY_LOCAL_MACHINE)
  check "the program then closes with exit code 0" stop_program
  run_wine "$folder/uninstall.exe" /S
  check "once it is closed the uninstall finishes" wait_gone "$folder"
  check "and removes the entry" test -z "$(entry HKEY_LOCAL_MACHINE)"
  finish
  ;;

readonly)
  fresh_prefix
  listing >"$work/before"
  # Without the right to mount (not root) the group skips, as the mounted
  # folder cases of the program's own tests do.
  mount_read_only || { echo "skip: cannot bind-mount a read-only folder here"; wineserver -k; rm -rf "$prefix"; exit 77; }
  status=$(run_wine "$setup" /S "/D=$(winepath -w "$read_only")"; echo $?)
  unmount_read_only
  check "a silent setup into a read-only folder exits with 4" test "$status" = 4
  check "it writes no entry" test -z "$(entries | grep -F Pinefort)"
  check "it makes no shortcut nor anything else on drive C" diff "$work/before" <(listing)
  check "the folder stays empty" test -z "$(ls -A "$read_only-source")"
  finish
  ;;

restore)
  fresh_prefix
  folder="$c/Program Files/Pinefort"
  run_wine "$setup" /S
  # An older program to be replaced, and its library held open by another
  # process, so that the write after the program's fails.
  printf 'older' >>"$folder/pinefort.exe"
  folder_state "$folder" >"$work/files-before"
  entry HKEY_LOCAL_MACHINE >"$work/entry-before"
  listing >"$work/before"
  stop_file=$work/restore-stop
  wine "$probe" --hold 'C:\Program Files\Pinefort\SkinKit.dll' "$(winepath -w "$stop_file")" </dev/null >>"$work/wine.log" 2>&1 &
  holder=$!
  for _ in $(seq 100); do [ -e "$stop_file.ready" ] && break; sleep 0.1; done
  check "a setup whose library write fails exits with 4" test "$(run_wine "$setup" /S; echo $?)" = 4
  touch "$stop_file"; wait "$holder"
  check "the program it had replaced is back, as it was (bytes, time, attribute, inode)" \
    diff "$work/files-before" <(folder_state "$folder")
  check "no backup or other file is left" diff "$work/before" <(listing)
  check "the entry is as it was" diff "$work/entry-before" <(entry HKEY_LOCAL_MACHINE)
  finish
  ;;

leftovers)
  fresh_prefix
  run_wine "$setup" /S /CurrentUser
  folder=$(user_install_folder)
  [ -n "$folder" ] || { echo "FAIL: no per-user install"; finish; }
  # The player's own library in place of the carried one, and their file.
  attrib_before=$(xattr "$folder/SkinKit.dll")
  chmod u+w "$folder/SkinKit.dll"
  printf 'the player'"'"'s library' >"$folder/SkinKit.dll"
  echo "my notes" >"$folder/notes.txt"
  ours=(SkinKit.dll.123.0123abcd.tmp SkinKit.dll.4294967295.ffffffff.tmp SkinKit.dll.7.tmp)
  not_ours=(SkinKit.dll.0123.0123abcd.tmp SkinKit.dll.123.0123ABCD.tmp SkinKit.dll.4294967296.0123abcd.tmp
    SkinKit.dll.123.0123abc.tmp SkinKit.dll.123.0123abcd0.tmp SkinKit.dll.x1.0123abcd.tmp SkinKit.dll.1.2.3.tmp
    SkinKit.dll..tmp skinkit.dll.123.0123abcd.tmp SkinKit.dll.123.0123abcd.tmp.bak)
  for name in "${ours[@]}" "${not_ours[@]}"; do printf x >"$folder/$name"; done
  run_wine "$folder/uninstall.exe" /S
  check "the uninstaller finishes" wait_gone "$folder/uninstall.exe"
  check "the program is gone" test ! -e "$folder/pinefort.exe"
  check "the player's SkinKit.dll stays, as it was" grep -qx "the player's library" "$folder/SkinKit.dll"
  check "the player's file stays" grep -qx "my notes" "$folder/notes.txt"
  for name in "${ours[@]}"; do check "the program's leftover $name is removed" test ! -e "$folder/$name"; done
  for name in "${not_ours[@]}"; do check "$name, not of the program's pattern, stays" test -e "$folder/$name"; done
  check "the entry is gone" test -z "$(entry HKEY_CURRENT_USER)"
  check "the library had been placed hidden" test "$attrib_before" = 0x2
  finish
  ;;

shortcut)
  fresh_prefix
  desktop="$c/users/$(id -un)/Desktop/$app_name.lnk"
  run_wine "$setup" /S /CurrentUser /DesktopShortcut
  check "the install with /DesktopShortcut makes the desktop shortcut" test -f "$desktop"
  run_wine "$setup" /S /CurrentUser
  check "an update keeps it" test -f "$desktop"
  rm -f "$desktop"
  run_wine "$setup" /S /CurrentUser
  check "an update after the player deleted it does not bring it back" test ! -e "$desktop"
  run_wine "$setup" /S /CurrentUser
  check "nor does the next one" test ! -e "$desktop"
  check "the entry records the choice" grep -qxF '"DesktopShortcut"=dword:00000000' <(entry HKEY_CURRENT_USER)
  run_wine "$setup" /S /CurrentUser /DesktopShortcut
  check "asking again brings it back" test -f "$desktop"
  folder=$(user_install_folder)
  [ -n "$folder" ] || { echo "FAIL: no per-user install"; finish; }
  run_wine "$folder/uninstall.exe" /S
  check "the uninstaller finishes" wait_gone "$folder"
  check "the uninstall removes the desktop shortcut it made" test ! -e "$desktop"
  finish
  ;;

refusals)
  fresh_prefix
  run_wine "$setup" /S
  entries >"$work/entries-before"
  listing >"$work/before"
  check "a silent per-user setup beside a per-machine install exits with 5" \
    test "$(run_wine "$setup" /S /CurrentUser; echo $?)" = 5
  check "it installs nothing" diff "$work/before" <(listing)
  check "it leaves the entries as they were" diff "$work/entries-before" <(entries)
  # Interactively, Yes (6) to the offer replaces the per-machine install.
  answers "$work/answers-replace" 6 "\"$(winepath -w "$setup")\" /CurrentUser"
  check "an interactive per-user setup offers to replace the per-machine install" \
    grep -qF 'C:\Program Files\Pinefort' <(grep '^box:' "$work/answers-replace")
  check "and, told yes, installs" grep -qx 'exit 0' "$work/answers-replace"
  check "the per-machine install is gone" test ! -e "$c/Program Files/Pinefort"
  check "its entry too" test -z "$(entry HKEY_LOCAL_MACHINE)"
  check "the per-user one is the one entry left" test "$(entries | grep -cxF "\"DisplayName\"=\"$app_name\"")" = 1
  check "and it is complete" test -n "$(user_install_folder)"
  # A newer version recorded in the entry: this setup would be a downgrade.
  run_wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pinefort' /v DisplayVersion /d 99.0.0 /f
  listing >"$work/before"
  check "a silent downgrade exits with 6" test "$(run_wine "$setup" /S /CurrentUser; echo $?)" = 6
  answers "$work/answers-downgrade" 7 "\"$(winepath -w "$setup")\" /CurrentUser"
  check "an interactive one asks, naming both versions" \
    grep -qE "^box: .*99\.0\.0.*$version" "$work/answers-downgrade"
  check "and, told no, exits with 6" grep -qx 'exit 6' "$work/answers-downgrade"
  check "neither changes anything" diff "$work/before" <(listing)
  check "the newer version stays recorded" grep -qxF '"DisplayVersion"="99.0.0"' <(entry HKEY_CURRENT_USER)
  finish
  ;;

interactive)
  install_and_start_for_machine
  # Cancel (2) on the question to close the game.
  answers "$work/answers" 2 "\"$(winepath -w "$setup")\""
  check "the setup asks to close the game running from its folder" \
    grep -qF 'C:\Program Files\Pinefort' <(grep '^box:' "$work/answers")
  answers "$work/answers-un" 2 '"C:\Program Files\Pinefort\uninstall.exe" _?=C:\Program Files\Pinefort'
  check "so does the uninstaller" grep -qF 'C:\Program Files\Pinefort' <(grep '^box:' "$work/answers-un")
  check "whose cancel exits with 3" grep -qx 'exit 3' "$work/answers-un"
  check "after both cancels every file is as it was" diff "$work/files-before" <(folder_state "$folder")
  check "and the entry" diff "$work/entry-before" <(entry HKEY_LOCAL_MACHINE)
  check "the program then closes with exit code 0" stop_program
  # A write failure names the file and the system's reason (OK is 1).
  if mount_read_only; then
    answers "$work/answers-ro" 1 "\"$(winepath -w "$setup")\" /D=$(winepath -w "$read_only")"
    unmount_read_only
    check "a failed write names the file and the system's reason" \
      grep -qE '^box: .*ro\\pinefort\.exe: +[^ ].* \([0-9]+\)' "$work/answers-ro"
    check "and still registers nothing" diff "$work/entry-before" <(entry HKEY_LOCAL_MACHINE)
  else
    echo "skip: cannot bind-mount a read-only folder here, so no write-failure message"
  fi
  finish
  ;;

cleanup)
  for p in "$template" "$work"/prefixes/*; do [ -d "$p" ] && WINEPREFIX=$p wineserver -k 2>/dev/null; done
  rm -rf "$work/prefixes"
  echo "ok: Wine servers ended"
  ;;

*)
  echo "unknown group $group" >&2
  exit 2
  ;;
esac
