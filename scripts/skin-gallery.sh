#!/usr/bin/env bash
# Renders a preview of each of the thirty-three skins (a sample window with a
# caption, push buttons, text and an error message box, skinned by
# SkinKit.dll under Wine) and assembles them into docs/skin-gallery.png.
# Usage: scripts/skin-gallery.sh [build dir, default build/gallery]
# Uses DISPLAY and PINEFORT_WINEPREFIX when set (else :99 and build/wineprefix).
set -euo pipefail
source "$(dirname "$0")/common.sh"
dir=${1:-$root/build/gallery}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
preview_dir=$dir/windows/tests/wine/skinkit/preview
skins_dir=$dir/windows/resources/skins

bash "$root/scripts/setup.sh"
build "$dir" -DPINEFORT_GAME_HOST=127.0.0.1:18471
ensure_display
ensure_prefix "${PINEFORT_WINEPREFIX:-$root/build/wineprefix}"

to_windows() { printf 'Z:%s' "${1//\//\\}"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$preview_dir"
for n in $(seq -w 1 33); do
  skin=$skins_dir/skin-$n.skn
  name=$(sed -n 's/^name *= *//p' "$root/resources/skins/skin-$n.skin" | head -n1)
  if ! "$root/tests/wine/run-in-wine.sh" ./skin_preview.exe "$(to_windows "$skin")" \
      "$(to_windows "$work/$n.bmp")" </dev/null >/dev/null 2>&1; then
    echo "skin $n: preview failed" >&2
    exit 1
  fi
  convert "$work/$n.bmp" "$work/$n.png"
  printf '%s\n' "$n  $name" > "$work/$n.label"
done

labels=()
for n in $(seq -w 1 33); do labels+=(-label "$(cat "$work/$n.label")" "$work/$n.png"); done
mkdir -p "$root/docs"
montage "${labels[@]}" -tile 4x -geometry 400x+10+10 -pointsize 15 -background '#e8e8e8' \
  -title 'Pinefort skins (Skin Kit previews)' -depth 8 "$root/docs/skin-gallery.png"
echo "wrote $root/docs/skin-gallery.png"
