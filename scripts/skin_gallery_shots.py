#!/usr/bin/env python3
"""Screen shots of one platform's skin previews for the gallery: for each
carried skin, the held preview window active and inactive, side by side, as
<out>/NN.png (ImageMagick's import and convert).

    skin_gallery_shots.py --platform windows --preview skin_preview.exe --skins DIR --wine-run run-in-wine.sh OUT
    skin_gallery_shots.py --platform linux --preview skin_preview_gtk OUT
"""

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "gtk"))
from xdisplay import find_window, geometry, run, wait_for  # noqa: E402

TITLE = "松果堡桌面版"


def shot(window, path):
    x, y, w, h = geometry(window)
    subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y), path], check=True,
                   timeout=30)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--platform", choices=["windows", "linux"], required=True)
    parser.add_argument("--preview", required=True)
    parser.add_argument("--skins")
    parser.add_argument("--wine-run")
    parser.add_argument("out")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    linux_preview = args.preview if args.platform == "linux" else None
    other_cmd = [linux_preview or os.path.join(os.path.dirname(args.preview), "skin_preview_gtk"), "--other"]
    if args.platform == "windows":
        other_cmd = [os.environ.get("PINEFORT_NATIVE_PREVIEW", "skin_preview_gtk"), "--other"]
    other_process = subprocess.Popen(other_cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        other = find_window("other", 20)
        for n in range(1, 34):
            if args.platform == "windows":
                skin = os.path.join(os.path.abspath(args.skins), "skin-%02d.skn" % n)
                command = ["bash", args.wine_run, args.preview, "Z:" + skin.replace("/", "\\"), "--hold"]
            else:
                command = [args.preview, str(n)]
            process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                       stdin=subprocess.DEVNULL)
            window = find_window(TITLE, 30)
            if not window:
                process.kill()
                raise SystemExit("skin %d: no preview window" % n)
            run("xdotool", "windowactivate", "--sync", window)
            run("xdotool", "mousemove", "5", "5")
            time.sleep(1.0)
            shot(window, os.path.join(args.out, "%02d-active.png" % n))
            ox, oy, ow, oh = geometry(other)
            run("xdotool", "mousemove", str(ox + ow // 2), str(oy + oh // 2), "click", "1")
            time.sleep(1.0)
            shot(window, os.path.join(args.out, "%02d-inactive.png" % n))
            run("xdotool", "windowclose", window)
            try:
                process.wait(15)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(10)
            wait_for(lambda: not find_window(TITLE, 0), 20, 0.2)
            subprocess.run(["convert", os.path.join(args.out, "%02d-active.png" % n),
                            os.path.join(args.out, "%02d-inactive.png" % n), "+append",
                            os.path.join(args.out, "%02d.png" % n)], check=True)
    finally:
        other_process.kill()
        other_process.wait(10)
    return 0


if __name__ == "__main__":
    sys.exit(main())
