#!/usr/bin/env bash
# Assembles pinefort_<version>_<arch>.deb from the native client and the files
# that packaging/debian/CMakeLists.txt has configured. The tree is staged
# afresh and the package is written beside its target and moved into place.
#
#   build-deb.sh <binary> <version> <maintainer> <config dir> <icons dir> <source dir> <stage dir> <out.deb>
#
# <config dir> holds the configured <app id>.desktop, <app id>.metainfo.xml and
# changelog; <icons dir> holds <size>/<app id>.png.
set -euo pipefail
binary=$1 version=$2 maintainer=$3 config=$4 icons=$5 source=$6 stage=$7 out=$8
umask 022

rm -rf "$stage"
# The layout dpkg-shlibdeps expects: debian/control and debian/<package>/.
root=$stage/debian/pinefort
mkdir -p "$root/DEBIAN"
doc=$root/usr/share/doc/pinefort

install -D -m 755 "$binary" "$root/usr/bin/pinefort"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/bin/pinefort"
for f in "$config"/*.desktop; do install -D -m 644 "$f" "$root/usr/share/applications/$(basename "$f")"; done
for f in "$config"/*.metainfo.xml; do install -D -m 644 "$f" "$root/usr/share/metainfo/$(basename "$f")"; done
for dir in "$icons"/*/; do
  size=$(basename "$dir")
  for f in "$dir"*.png; do install -D -m 644 "$f" "$root/usr/share/icons/hicolor/${size}x${size}/apps/$(basename "$f")"; done
done
install -D -m 644 "$source/copyright" "$doc/copyright"
gzip -9n <"$config/changelog" >"$doc/changelog.gz"
install -D -m 644 "$source/pinefort.6" "$root/usr/share/man/man6/pinefort.6"
gzip -9n "$root/usr/share/man/man6/pinefort.6"
chmod 644 "$doc/changelog.gz" "$root/usr/share/man/man6/pinefort.6.gz"

# dpkg-shlibdeps reads the binary's needed libraries and wants a source
# package around it: a minimal control file is enough.
printf 'Source: pinefort\n\nPackage: pinefort\nArchitecture: any\n' >"$stage/debian/control"
depends=$(cd "$stage" && dpkg-shlibdeps -O -e "$root/usr/bin/pinefort" | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "dpkg-shlibdeps found no dependencies" >&2; exit 1; }

# The title and 刷新 need a CJK font; without one they show as boxes.
# Section web, not games: Debian keeps the games section for programs in
# /usr/games, and the client is /usr/bin/pinefort (its menu category is Game).
arch=$(dpkg --print-architecture)
installed_size=$(du -sk --exclude=DEBIAN "$root" | cut -f1)
cat >"$root/DEBIAN/control" <<CONTROL
Package: pinefort
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $installed_size
Depends: $depends, fonts-noto-cjk | fonts-wqy-microhei
Section: web
Priority: optional
Description: desktop client for the web game Pinefort
 A small desktop client for the web game 松果堡 (Pinefort): one window of a
 fixed size that shows the game's page, with a refresh button above it.
CONTROL
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

dpkg-deb --build --root-owner-group -Zxz "$root" "$out.partial" >/dev/null
mv -f "$out.partial" "$out"
