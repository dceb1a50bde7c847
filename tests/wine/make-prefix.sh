#!/usr/bin/env bash
# Creates the 32-bit Wine prefix that the Windows tests and the client run in:
# a virtual desktop (so Win32 draws every frame and exit codes reach us), Wine's
# own fonts plus a CJK font linked behind the UI fonts, no crash dialog.
# Usage: make-prefix.sh <prefix dir> [desktop size, default 1280x800]
set -euo pipefail
prefix=${1:?prefix directory}
size=${2:-1280x800}
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree=d;mshtml=d'

stamp="$prefix/.pinefort-prefix-$size"
[ -f "$stamp" ] && exit 0

rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
wineboot -i >/dev/null 2>&1 </dev/null
wineserver -w

fonts="$prefix/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp /usr/share/wine/fonts/*.ttf "$fonts"/ 2>/dev/null || true
cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$fonts"/

# A registry file must be UTF-16 for the Chinese names to survive regedit.
link='hex(7):'$(printf 'wqy-microhei.ttc,WenQuanYi Micro Hei\0\0' | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 -v | tr -s ' \n' ',' | sed 's/^,//;s/,$//')
reg=$(mktemp --suffix=.reg)
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n'
  for face in "Tahoma" "Tahoma Bold" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Arial" "Segoe UI"; do
    printf '"%s"=%s\r\n' "$face" "$link"
  done
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  printf '"宋体"="WenQuanYi Micro Hei"\r\n"SimSun"="WenQuanYi Micro Hei"\r\n'
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n"Desktop"="Default"\r\n'
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n"Default"="%s"\r\n"Small"="1024x768"\r\n' "$size"
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n"ShowCrashDialog"=dword:00000000\r\n'
} | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$reg"
wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1 </dev/null
wineserver -w
rm -f "$reg"
touch "$stamp"
