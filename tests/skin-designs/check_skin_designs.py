#!/usr/bin/env python3
"""Runs draw_images.py and make_skins.py into a temporary folder and checks
that the committed images and skin files are byte for byte what they make,
so that no image or skin is edited by hand or left stale. A second drawing
must give the same bytes (the tools are deterministic), and every drawn
image must be a PNG the skin compiler reads: 8-bit RGBA, not interlaced.

    check_skin_designs.py <source root>
"""
import filecmp
import os
import struct
import subprocess
import sys
import tempfile


def run(tool, out, root):
    subprocess.run([sys.executable, os.path.join(root, "tools", "skin-designs", tool), out], check=True)


def png_header(path):
    with open(path, "rb") as f:
        data = f.read(33)
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">IIBBBBB", data[16:29])


def main():
    root = os.path.abspath(sys.argv[1])
    images = os.path.join(root, "resources", "skins", "images")
    skins = os.path.join(root, "resources", "skins")
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        first, second, texts = (os.path.join(tmp, d) for d in ("first", "second", "skins"))
        for d in (first, second, texts):
            os.makedirs(d)
        run("draw_images.py", first, root)
        run("draw_images.py", second, root)
        run("make_skins.py", texts, root)
        drawn = sorted(os.listdir(first))
        if not drawn:
            problems.append("draw_images.py drew nothing")
        committed = sorted(n for n in os.listdir(images) if n.endswith(".png"))
        for name in sorted(set(committed) - set(drawn)):
            problems.append("images/%s is committed but no longer drawn" % name)
        for name in drawn:
            mine = os.path.join(first, name)
            if not filecmp.cmp(mine, os.path.join(second, name), shallow=False):
                problems.append("%s: two drawings differ" % name)
            header = png_header(mine)
            if header is None or header[2:] != (8, 6, 0, 0, 0):
                problems.append("%s: not an 8-bit RGBA PNG without interlacing: %s" % (name, header))
            theirs = os.path.join(images, name)
            if not os.path.exists(theirs):
                problems.append("images/%s is drawn but not committed" % name)
            elif not filecmp.cmp(mine, theirs, shallow=False):
                problems.append("images/%s differs from what draw_images.py draws" % name)
        for name in sorted(os.listdir(texts)):
            if not filecmp.cmp(os.path.join(texts, name), os.path.join(skins, name), shallow=False):
                problems.append("%s differs from what make_skins.py writes" % name)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
