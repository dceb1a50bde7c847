#!/usr/bin/env bash
# Program folders on file systems of their own, for the starts that need a
# folder where writing fails (root may write anywhere on a normal disk):
#   <dir>/readonly        tmpfs mounted read-only, holding program.exe
#   <dir>/tiny/program    on a tmpfs with less room left than the kit library
#                         needs; deleting <dir>/tiny/filler makes room
# Usage: mounts.sh setup <dir> <program.exe> <SkinKit.dll> | mounts.sh teardown <dir>
# Without the right to mount, setup leaves nothing and the tests skip.
set -u
action=$1 dir=$2

teardown() {
  for m in "$dir/readonly" "$dir/tiny"; do
    if mountpoint -q "$m" 2>/dev/null; then umount "$m" 2>/dev/null || umount -l "$m"; fi
  done
  rm -rf "$dir"
}

pages() { echo $(( ($1 + 4095) / 4096 * 4096 )); }

setup() {
  local program=$3 kit=$4
  teardown
  mkdir -p "$dir/readonly" "$dir/tiny"
  local program_size kit_size
  program_size=$(stat -c %s "$program")
  kit_size=$(stat -c %s "$kit")

  if ! mount -t tmpfs -o size=$(( $(pages "$program_size") + 65536 )) pinefort-skin-ro "$dir/readonly" 2>/dev/null; then
    echo "mounts.sh: cannot mount here; the tests that need it will skip" >&2
    rm -rf "$dir"
    return 0
  fi
  cp "$program" "$dir/readonly/program.exe"
  mount -o remount,ro "$dir/readonly"

  mount -t tmpfs -o size=$(( $(pages "$program_size") + $(pages "$kit_size") + 16 * 4096 )) pinefort-skin-tiny "$dir/tiny"
  mkdir "$dir/tiny/program"
  cp "$program" "$dir/tiny/program/program.exe"
  dd if=/dev/zero of="$dir/tiny/filler" bs=4096 2>/dev/null  # until the disk is full
  # Leave room for about half of the library.
  truncate -s -"$(pages $(( kit_size / 2 )))" "$dir/tiny/filler"
}

case $action in
  setup) setup "$@" ;;
  teardown) teardown ;;
esac
exit 0
