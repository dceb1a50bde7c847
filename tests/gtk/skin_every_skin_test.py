#!/usr/bin/env python3
"""Every carried skin, the same pixels on both platforms.

For each of the 33 skins, the Windows skin preview's held window (SkinKit.dll
under Wine) and its native twin (the GTK engine, skin_preview_gtk) are shown
in turn on the display in DISPLAY and read from the screen: active, with the
minimise and the close button hovered, and inactive. Every pixel of the
frame must agree exactly: the caption band, the borders, the caption buttons
with their glyphs, and the refresh, default and disabled push-button faces;
the corner rows cut by the window shape must match. Left out are only what
each platform draws with its own text and icon code: the title, the icon and
the button labels. Exit status 77 (skipped) without a display, a tool, Wine
or the Windows build.

    skin_every_skin_test.py --native-preview P --windows-preview P.EXE --windows-skins DIR
        --expect SKIN_EXPECT --skins DIR --wine-run run-in-wine.sh [--only N]
"""

import argparse
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xdisplay import find_window, geometry, grab_rgb, run, wait_for  # noqa: E402

TITLE = "松果堡桌面版"
OUTER = (420, 250)
# The push buttons, client coordinates, as both previews place them.
BUTTONS = {"refresh": (12, 12, 80, 32), "default": (100, 12, 80, 32), "disabled": (188, 12, 80, 32)}
LABEL_INSET = 4
ARGS = None


def layout(skin):
    lines = run(ARGS.expect, skin, str(OUTER[0]), str(OUTER[1]), "layout").stdout.split("\n")
    parts = {}
    for line in lines:
        if line.strip():
            name, *numbers = line.split()
            parts[name] = tuple(int(n) for n in numbers)
    return parts


def inside(point, rect):
    return rect[0] <= point[0] < rect[2] and rect[1] <= point[1] < rect[3]


def compared_points(parts):
    """Window points to compare, grouped by part, and the corners' row cuts."""
    left, top, right, bottom = parts["client"]
    skipped = [parts["title"], parts["icon"]]
    groups = {"caption": [], "border": [], "buttons": []}
    for y in range(OUTER[1]):
        for x in range(OUTER[0]):
            if any(inside((x, y), r) for r in skipped):
                continue
            if y < parts["caption"][3]:
                groups["caption"].append((x, y))
            elif not inside((x, y), parts["client"]):
                groups["border"].append((x, y))
    for name, (bx, by, bw, bh) in BUTTONS.items():
        label = (left + bx + LABEL_INSET, top + by + LABEL_INSET, left + bx + bw - LABEL_INSET,
                 top + by + bh - LABEL_INSET)
        for y in range(top + by, top + by + bh):
            for x in range(left + bx, left + bx + bw):
                if not inside((x, y), label):
                    groups["buttons"].append((x, y))
    return groups


class Shot:
    """The window and a one-pixel margin around it, as the screen shows them."""

    def __init__(self, place):
        self.width = OUTER[0] + 2
        self.raw = grab_rgb(place[0] - 1, place[1] - 1, self.width, OUTER[1] + 2)

    def at(self, x, y):
        i = ((y + 1) * self.width + x + 1) * 3
        return "%02X%02X%02X" % tuple(self.raw[i:i + 3])

    def corner_cuts(self):
        """Per corner, how many pixels of each of its first ten rows show what is outside the window."""
        cuts = {}
        w, h = OUTER
        for name, (x0, y0, dx, dy) in {"top left": (0, 0, 1, 1), "top right": (w - 1, 0, -1, 1),
                                       "bottom left": (0, h - 1, 1, -1), "bottom right": (w - 1, h - 1, -1, -1)}.items():
            outside = self.at(x0 - dx, y0)
            cuts[name] = [next((i for i in range(33) if self.at(x0 + dx * i, y0 + dy * r) != outside), 33)
                          for r in range(10)]
        return cuts


class Preview:
    """One run of a preview program; its window read in every state."""

    def __init__(self, label, command, other):
        self.label, self.other = label, other
        if find_window(TITLE, 0):
            raise AssertionError("%s: a window titled %s is already open" % (label, TITLE))
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        stdin=subprocess.DEVNULL)
        self.window = find_window(TITLE, 30)
        if not self.window:
            self.stop()
            raise AssertionError("%s: no window titled %s" % (label, TITLE))
        x, y, w, h = geometry(self.window)
        self.place = (x, y)
        if (w, h) != OUTER:
            self.stop()
            raise AssertionError("%s: outer size %dx%d, not %dx%d" % (label, w, h, OUTER[0], OUTER[1]))

    def settled(self, changed=None, timeout=6.0):
        last = {"shot": None}

        def ready():
            shot = Shot(self.place)
            previous, last["shot"] = last["shot"], shot
            return previous is not None and previous.raw == shot.raw and (changed is None or changed(shot))
        wait_for(ready, timeout, 0.15)
        return last["shot"]

    def move_to(self, x, y):
        run("xdotool", "mousemove", str(self.place[0] + x), str(self.place[1] + y))

    def read(self, parts):
        """{state: Shot}"""
        shots = {}
        # Under a window manager the window is activated through it; on a bare
        # X server nothing activates a window, and only the input focus set
        # directly makes it show its active look.
        run("xdotool", "windowactivate", "--sync", self.window, timeout=5)
        run("xdotool", "windowfocus", "--sync", self.window, timeout=5)
        self.move_to(OUTER[0] // 2, OUTER[1] - 40)  # over the client: no hover on the frame
        time.sleep(0.3)
        shots["active"] = self.settled()
        for button in ("minimise", "close"):
            l, t, r, b = parts[button]
            centre = ((l + r) // 2, (t + b) // 2)
            self.move_to(OUTER[0] // 2, parts["caption"][3] // 2)
            time.sleep(0.15)
            self.move_to(l + 3, b - 3)
            before = shots["active"].at(l + 1, t + 1)
            shots["hot " + button] = self.settled(lambda s, c=(l + 1, t + 1), v=before: s.at(*c) != v)
            del centre
        self.move_to(OUTER[0] // 2, OUTER[1] - 40)
        # A click on the other window: what takes the focus away on both
        # platforms (clicked again should one be lost on the way).
        ox, oy, ow, oh = geometry(self.other)
        probe = (2, parts["caption"][3] // 2)
        active = shots["active"].at(*probe)
        for _ in range(3):
            run("xdotool", "mousemove", str(ox + ow // 2), str(oy + oh // 2), "click", "1")
            run("xdotool", "windowfocus", "--sync", self.other, timeout=5)  # no window manager: the focus moves only so
            shots["inactive"] = self.settled(lambda s: s.at(*probe) != active, timeout=4.0)
            if shots["inactive"].at(*probe) != active:
                break
        return shots

    def stop(self):
        if self.process.poll() is None:
            run("xdotool", "windowclose", self.window) if getattr(self, "window", None) else None
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(10)


def to_windows(path):
    return "Z:" + path.replace("/", "\\")


def check_skin(n, other):
    skin = os.path.join(ARGS.skins, "skin-%02d.skn" % n)
    parts = layout(skin)
    groups = compared_points(parts)
    readings = {}
    for label, command in (
            ("windows", ["bash", ARGS.wine_run, ARGS.windows_preview,
                         to_windows(os.path.join(ARGS.windows_skins, "skin-%02d.skn" % n)), "--hold"]),
            ("native", [ARGS.native_preview, str(n)])):
        preview = Preview(label, command, other)
        try:
            readings[label] = preview.read(parts)
        finally:
            preview.stop()
            if label == "windows":
                wait_for(lambda: not find_window(TITLE, 0), 20, 0.2)
    failures = []
    # The pixels that the window shape cuts away show what is behind the
    # window; their count per corner row is compared on its own.
    cut_away = set()
    for corner, rows in readings["native"]["active"].corner_cuts().items():
        for r, cut in enumerate(rows):
            for i in range(cut):
                x = i if "left" in corner else OUTER[0] - 1 - i
                y = r if "top" in corner else OUTER[1] - 1 - r
                cut_away.add((x, y))
    for state, windows_shot in readings["windows"].items():
        native_shot = readings["native"][state]
        for group, points in groups.items():
            differing = [(p, windows_shot.at(*p), native_shot.at(*p)) for p in points
                         if windows_shot.at(*p) != native_shot.at(*p)]
            differing = [d for d in differing if d[0] not in cut_away]
            if differing:
                (x, y), w, g = differing[0]
                failures.append("skin %02d %s %s: %d of %d pixels differ, first at %d,%d: windows %s, native %s"
                                % (n, state, group, len(differing), len(points), x, y, w, g))
        if state == "active" and windows_shot.corner_cuts() != native_shot.corner_cuts():
            failures.append("skin %02d corners: windows %s, native %s"
                            % (n, windows_shot.corner_cuts(), native_shot.corner_cuts()))
    total = sum(len(p) for p in groups.values()) * len(readings["windows"])
    print("skin %02d: %d pixels in %d states compared, %s" % (n, total, len(readings["windows"]),
                                                            "%d groups differ" % len(failures) if failures else "same"))
    for failure in failures:
        print("  " + failure, flush=True)
    return failures


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    for option in ("--native-preview", "--windows-preview", "--windows-skins", "--expect", "--skins", "--wine-run"):
        parser.add_argument(option, required=True)
    parser.add_argument("--only", type=int, action="append")
    ARGS = parser.parse_args()
    for name in ("native_preview", "windows_preview", "windows_skins", "expect", "skins", "wine_run"):
        setattr(ARGS, name, os.path.abspath(getattr(ARGS, name)))
    if not os.environ.get("DISPLAY"):
        print("skipped: no DISPLAY")
        return 77
    missing = [t for t in ("xdotool", "xwininfo", "import", "wine") if not shutil.which(t)]
    if missing:
        print("skipped: missing %s" % " ".join(missing))
        return 77
    if not os.path.isfile(ARGS.windows_preview):
        print("skipped: no Windows build at %s" % ARGS.windows_preview)
        return 77
    other_process = subprocess.Popen([ARGS.native_preview, "--other"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    failures = []
    try:
        other = find_window("other", 20)
        if not other:
            print("FAIL: the focus-taking window did not appear")
            return 1
        for n in ARGS.only or range(1, 34):
            found = check_skin(n, other)
            if found:
                # A screen read can catch a window between two paints: a
                # difference counts when a second run shows it again.
                print("skin %02d: reading both windows again" % n)
                found = check_skin(n, other)
            failures += found
    finally:
        other_process.kill()
        other_process.wait(10)
    for failure in failures:
        print("FAIL:", failure)
    print("%d differences" % len(failures) if failures else "every skin agrees")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
