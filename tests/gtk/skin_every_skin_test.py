#!/usr/bin/env python3
"""Every carried skin, the same pixels on both platforms.

For each of the 33 skins, the Windows skin preview's held window (SkinKit.dll
under Wine) and its native twin (the GTK engine, skin_preview_gtk) are shown
in turn on the display in DISPLAY, driven with the real pointer and read from
the screen in each of STATES: at rest; the minimise and the close button
hovered and pressed (the mouse held down over them), the close button still
held with the pointer moved off it; the refresh button hovered and pressed;
and inactive. In every state every pixel of the frame must agree exactly:
the caption band, the borders, both caption buttons with their glyphs, the
client background and the refresh, default and disabled push-button faces;
the corner rows cut by the window shape must match. Left out are only what
each platform draws with its own text and icon code: the title, the icon and
the button labels. Nothing assumes a flat look: a state counts as shown once
any pixel of the part it changes differs from the state before.
Exit status 77 (skipped) without a display, a tool, Wine or the Windows build.

    skin_every_skin_test.py --native-preview P --windows-preview P.EXE --windows-skins DIR
        --expect SKIN_EXPECT --skins DIR --wine-run run-in-wine.sh [--only N]
"""

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xdisplay import find_window, geometry, run, wait_for  # noqa: E402
from window_shots import CORNER_ROWS, ShownWindow, changed_in, skip_reason  # noqa: E402

TITLE = "松果堡桌面版"
OUTER = (420, 250)
# The push buttons, client coordinates, as both previews place them.
BUTTONS = {"refresh": (12, 12, 80, 32), "default": (100, 12, 80, 32), "disabled": (188, 12, 80, 32)}
LABEL_INSET = 4
# The parts compared, in the order the table shows them; 0 in a part map is a
# point left out.
PARTS = ("caption", "border", "minimise", "close", "client", "refresh", "default", "disabled")
STATES = ("rest", "hot minimise", "pressed minimise", "hot close", "pressed close", "close held off",
          "hot refresh", "pressed refresh", "inactive")
SHOWN_DIFFERENCES = 3
# What the window shape cuts away shows the root window: in a colour no skin
# draws, the cut pixels stand apart from a frame's outline even when that is
# black, as the bare X server's root is.
BACKDROP = "#FF00FF"
ARGS = None


def layout(skin):
    lines = run(ARGS.expect, skin, str(OUTER[0]), str(OUTER[1]), "layout").stdout.split("\n")
    parts = {}
    for line in lines:
        if line.strip():
            name, *numbers = line.split()
            parts[name] = tuple(int(n) for n in numbers)
    for name, (bx, by, bw, bh) in BUTTONS.items():
        left, top = parts["client"][:2]
        parts[name] = (left + bx, top + by, left + bx + bw, top + by + bh)
    return parts


def inside(point, rect):
    return rect[0] <= point[0] < rect[2] and rect[1] <= point[1] < rect[3]


def part_map(parts):
    """Each window point's part, as its 1-based index in PARTS, row by row."""
    skipped = [parts["title"], parts["icon"]]
    skipped += [(l + LABEL_INSET, t + LABEL_INSET, r - LABEL_INSET, b - LABEL_INSET)
                for l, t, r, b in (parts[name] for name in BUTTONS)]
    ordered = [(name, parts[name]) for name in ("minimise", "close") + tuple(BUTTONS)]
    ordered += [("caption", parts["caption"]), ("client", parts["client"])]
    index = {name: PARTS.index(name) + 1 for name in PARTS}
    points = bytearray(OUTER[0] * OUTER[1])
    for y in range(OUTER[1]):
        for x in range(OUTER[0]):
            if any(inside((x, y), r) for r in skipped):
                continue
            name = next((n for n, r in ordered if inside((x, y), r)), "border")
            points[y * OUTER[0] + x] = index[name]
    return points


class Preview(ShownWindow):
    """One run of a preview program; its window read in every state."""

    def __init__(self, label, command, other):
        self.other = other
        super().__init__(label, command, TITLE, size=OUTER)

    def read(self, parts):
        """{state: Shot}, in the order of STATES."""
        shots = {}
        caption = (OUTER[0] // 2, parts["caption"][3] // 2)
        rest_point = (OUTER[0] // 2, OUTER[1] - 40)  # over the client: nothing hovered
        # Under a window manager the window is activated through it; on a bare
        # X server nothing activates a window, and only the input focus set
        # directly makes it show its active look.
        run("xdotool", "windowactivate", "--sync", self.window, timeout=5)
        run("xdotool", "windowfocus", "--sync", self.window, timeout=5)
        self.move_to(*rest_point)
        time.sleep(0.3)
        shots["rest"] = self.settled()
        for button in ("minimise", "close"):
            rect = parts[button]
            self.move_to(*caption)  # the pointer comes in as a user's does, across the caption
            time.sleep(0.15)
            self.move_to(rect[0] + 3, rect[3] - 3)
            hot = shots["hot " + button] = self.settled(changed_in(shots["rest"], rect))
            self.press()
            pressed = shots["pressed " + button] = self.settled(changed_in(hot, rect))
            # Still held, off the button: it gives up its pressed look, and the
            # release there does nothing.
            self.move_to(*caption)
            if button == "close":
                shots["close held off"] = self.settled(changed_in(pressed, rect))
            self.release()
        rect = parts["refresh"]
        self.move_to(*rest_point)
        time.sleep(0.15)
        self.move_to(rect[0] + 70, rect[1] + 26)  # on the face, clear of the label
        hot = shots["hot refresh"] = self.settled(changed_in(shots["rest"], rect))
        self.press()
        shots["pressed refresh"] = self.settled(changed_in(hot, rect))
        self.move_to(*rest_point)
        self.release()
        # A click on the other window: what takes the focus away on both
        # platforms (clicked again should one be lost on the way).
        ox, oy, ow, oh = geometry(self.other)
        caption_rect = (0, 0, OUTER[0], parts["caption"][3])
        for _ in range(3):
            run("xdotool", "mousemove", str(ox + ow // 2), str(oy + oh // 2), "click", "1")
            run("xdotool", "windowfocus", "--sync", self.other, timeout=5)  # no window manager: the focus moves only so
            shots["inactive"] = self.settled(changed_in(shots["rest"], caption_rect), timeout=4.0)
            if changed_in(shots["rest"], caption_rect)(shots["inactive"]):
                break
        return shots


def to_windows(path):
    return "Z:" + path.replace("/", "\\")


def differences(windows_shot, native_shot, parts_at, cut_away):
    """{part: [((x, y), windows colour, native colour)]} of the compared points that differ."""
    found = {}
    a, b = windows_shot.raw, native_shot.raw
    for y in range(OUTER[1]):
        row = slice(windows_shot.offset(0, y), windows_shot.offset(OUTER[0], y))
        if a[row] == b[row]:
            continue
        for x in range(OUTER[0]):
            part = parts_at[y * OUTER[0] + x]
            i = windows_shot.offset(x, y)
            if part and a[i:i + 3] != b[i:i + 3] and (x, y) not in cut_away:
                found.setdefault(PARTS[part - 1], []).append(((x, y), windows_shot.at(x, y), native_shot.at(x, y)))
    return found


def compare(n, readings, parts_at):
    failures = []
    for state in STATES:
        windows_shot, native_shot = readings["windows"][state], readings["native"][state]
        cuts = windows_shot.corner_cuts(), native_shot.corner_cuts()
        if cuts[0] != cuts[1]:
            failures.append("skin %02d %s, corners: rows cut windows %s, native %s" % (n, state, *cuts))
        # What the shape cuts away shows what is behind the window; the cuts
        # are compared on their own.
        cut_away = windows_shot.cut_points(cuts[0]) | native_shot.cut_points(cuts[1])
        for part, differing in differences(windows_shot, native_shot, parts_at, cut_away).items():
            shown = ", ".join("%d,%d windows %s native %s" % (x, y, w, g)
                              for (x, y), w, g in differing[:SHOWN_DIFFERENCES])
            failures.append("skin %02d %s, %s: %d of %d points differ; first %s"
                            % (n, state, part, len(differing), parts_at.count(PARTS.index(part) + 1), shown))
    return failures


def table_row(n, parts_at, failures):
    counts = " ".join("%8d" % parts_at.count(i + 1) for i in range(len(PARTS)))
    return "  %02d  %s %8d %6d  %s" % (n, counts, 4 * CORNER_ROWS, len(STATES),
                                     "%d differ" % len(failures) if failures else "same")


def check_skin(n, other):
    skin = os.path.join(ARGS.skins, "skin-%02d.skn" % n)
    parts = layout(skin)
    parts_at = part_map(parts)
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
    failures = compare(n, readings, parts_at)
    print(table_row(n, parts_at, failures))
    for failure in failures:
        print("      " + failure, flush=True)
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
    reason = skip_reason(("xdotool", "xwininfo", "xsetroot", "import", "wine"), ARGS.windows_preview)
    if reason:
        print("skipped: " + reason)
        return 77
    other_process = subprocess.Popen([ARGS.native_preview, "--other"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    failures = []
    run("xsetroot", "-solid", BACKDROP)
    try:
        other = find_window("other", 20)
        if not other:
            print("FAIL: the focus-taking window did not appear")
            return 1
        print("Points compared per part, in each of the states: %s." % ", ".join(STATES))
        print("skin  %s  corners states  result" % " ".join("%8s" % p for p in PARTS))
        for n in ARGS.only or range(1, 34):
            found = check_skin(n, other)
            if found:
                # A screen read can catch a window between two paints: a
                # difference counts when a second run shows it again.
                print("      skin %02d: reading both windows again" % n)
                found = check_skin(n, other)
            failures += found
    finally:
        other_process.kill()
        other_process.wait(10)
        run("xsetroot", "-solid", "black")
    for failure in failures:
        print("FAIL:", failure)
    print("%d differences" % len(failures) if failures else "every skin agrees")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
