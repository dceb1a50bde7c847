#!/usr/bin/env bash
# Renders a preview of each of the thirty-three skins, active and inactive
# side by side: the skin preview's held window with its push buttons, skinned
# by SkinKit.dll under Wine, into docs/skin-gallery.png, and its native twin
# on the GTK engine into docs/skin-gallery-linux.png.
# Usage: scripts/skin-gallery.sh [build dir, default build/gallery]
# Needs a window manager on the display (the inactive shots click another window).
# Uses DISPLAY and PINEFORT_WINEPREFIX when set (else :99 and build/wineprefix).
set -euo pipefail
source "$(dirname "$0")/common.sh"
dir=${1:-$root/build/gallery}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
preview_dir=$dir/windows/tests/wine/skinkit/preview
skins_dir=$dir/windows/resources/skins

bash "$root/scripts/setup.sh"
# An existing build folder keeps its own configuration.
if [ -f "$dir/CMakeCache.txt" ]; then cmake --build "$dir"; else build "$dir" -DPINEFORT_GAME_HOST=127.0.0.1:18471; fi
ensure_display
ensure_prefix "${PINEFORT_WINEPREFIX:-$root/build/wineprefix}"

native_preview=$dir/tests/gtk/skin_preview_gtk
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$root/scripts/skin_gallery_shots.py" --platform linux --preview "$native_preview" "$work/linux"
PINEFORT_NATIVE_PREVIEW=$native_preview python3 "$root/scripts/skin_gallery_shots.py" --platform windows \
  --preview "$preview_dir/skin_preview.exe" --skins "$skins_dir" --wine-run "$root/tests/wine/run-in-wine.sh" \
  "$work/windows"

mkdir -p "$root/docs"
for platform in windows linux; do
  labels=()
  for n in $(seq -w 1 33); do
    name=$(sed -n 's/^name *= *//p' "$root/resources/skins/skin-$n.skin" | head -n1)
    family=$(sed -n '1s/^# Skin [0-9]*, \([a-z]*\) family.*/\1/p' "$root/resources/skins/skin-$n.skin")
    labels+=(-label "$n  $name ($family)" "$work/$platform/$n.png")
  done
  out=$root/docs/skin-gallery.png
  title='Pinefort skins under Wine (SkinKit.dll), active and inactive'
  if [ "$platform" = linux ]; then
    out=$root/docs/skin-gallery-linux.png
    title='Pinefort skins, native (GTK engine), active and inactive'
  fi
  montage "${labels[@]}" -tile 3x -geometry 420x125+8+8 -pointsize 14 -background '#e8e8e8' \
    -title "$title" -depth 8 "$out"
  echo "wrote $out"
done
