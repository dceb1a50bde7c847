#!/usr/bin/env python3
"""The native window against the Windows window, skin 10, colour by colour.

Starts the real native `pinefort` (with the stand-in portal on the test port)
and then the real `pinefort.exe` under Wine in the project's prefix, one after
the other on the display in DISPLAY, and reads both windows' pixels at one
table of window points in the same states: normal, the close and minimise
buttons hovered, the refresh button hovered. The Windows window is the
reference; every point must show exactly the same colour on both (no point is
on anti-aliased text or a glyph's edge). The corner rows cut by the rounded
window shape are compared too. Both windows are active.
Exit status 77 (skipped) without a display, a tool, Wine or the Windows build.

    skin_crosscheck_test.py --exe PINEFORT --windows-exe PINEFORT.EXE --wine-run run-in-wine.sh
        --make-prefix make-prefix.sh --portal serve_portal.py --port N
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xdisplay import find_window, geometry, grab_rgb, run, wait_for  # noqa: E402

TITLE = "松果堡桌面版"
OUTER = (1027, 688)
# Skin 10 at 96 DPI: border 5, caption 32, caption buttons 38 x 26 from the
# right border, two apart; the refresh button at client 8, 8, 80 x 32.
CLOSE = (984, 3, 1022, 29)
MINIMISE = (944, 3, 982, 29)
BUTTON = (13, 40, 93, 72)

# Window points; each state lists the points it is checked at.
POINTS = {
    "outline top": (500, 0),
    "outline left": (0, 16),
    "outline right": (1026, 16),
    "caption row 1": (300, 1),
    "caption row 4": (600, 4),
    "caption row 9": (150, 9),
    "caption row 16": (200, 16),
    "caption row 16 far": (820, 16),
    "caption row 23": (450, 23),
    "caption row 27": (700, 27),
    "caption last row": (400, 31),
    "left border": (2, 300),
    "left border top": (4, 32),
    "right border": (1024, 400),
    "right border top": (1022, 32),
    "bottom border": (500, 686),
    "bottom border edge": (500, 683),
    # The client area's edges: its first and last pixel on each side.
    "client first column": (5, 300),
    "client first row": (500, 32),
    "client last column": (1021, 300),
    "client last row": (500, 682),
    "client background": (8, 100),
    "client background above pane": (300, 76),
    "close face": (CLOSE[0] + 2, CLOSE[1] + 2),
    "close face low": (CLOSE[2] - 3, CLOSE[3] - 2),
    "close glyph": (1003, 16),
    "minimise face": (MINIMISE[0] + 2, MINIMISE[1] + 2),
    "minimise glyph": (963, 19),
    "caption between buttons": (983, 16),
    "button outline top left": (BUTTON[0], BUTTON[1]),
    "button outline bottom right": (BUTTON[2] - 1, BUTTON[3] - 1),
    "button outline bottom": (40, BUTTON[3] - 1),
    "button face": (BUTTON[0] + 2, BUTTON[1] + 16),
    "button face right": (BUTTON[2] - 4, BUTTON[1] + 4),
    "button face low": (BUTTON[0] + 6, BUTTON[3] - 3),
    "below button": (40, BUTTON[3]),
    "right of button": (BUTTON[2], 56),
}
CORNERS = {"top left": (0, 0, 1, 1), "top right": (OUTER[0] - 1, 0, -1, 1),
           "bottom left": (0, OUTER[1] - 1, 1, -1), "bottom right": (OUTER[0] - 1, OUTER[1] - 1, -1, -1)}
CAPTION_BUTTON_POINTS = ["close face", "close face low", "close glyph", "minimise face", "minimise glyph",
                         "caption between buttons", "caption row 16"]
BUTTON_POINTS = [n for n in POINTS if n.startswith("button ")] + ["below button", "right of button"]
# State: (where the pointer goes, in window coordinates, by way of the caption;
# the point whose change shows the state has arrived; the points checked).
STATES = [
    ("normal", None, None, list(POINTS)),
    ("close hovered", (CLOSE[0] + 6, CLOSE[3] - 4), "close face", CAPTION_BUTTON_POINTS),
    ("minimise hovered", (MINIMISE[0] + 6, MINIMISE[3] - 4), "minimise face", CAPTION_BUTTON_POINTS),
    ("refresh hovered", (BUTTON[0] + 70, BUTTON[1] + 26), "button face", BUTTON_POINTS),
]
ARGS = None


class Shot:
    """The window and a one-pixel margin around it, as the screen shows them."""

    def __init__(self, place):
        width, height = OUTER[0] + 2, OUTER[1] + 2
        self.width = width
        self.raw = grab_rgb(place[0] - 1, place[1] - 1, width, height)

    def at(self, x, y):
        i = ((y + 1) * self.width + x + 1) * 3
        return "%02X%02X%02X" % tuple(self.raw[i:i + 3])

    def corner_rows(self, corner):
        """How many pixels of each of a corner's first rows show what is outside the window."""
        x0, y0, dx, dy = CORNERS[corner]
        outside = self.at(x0 - dx, y0)
        rows = []
        for r in range(10):
            rows.append(str(next((i for i in range(12) if self.at(x0 + dx * i, y0 + dy * r) != outside), 12)))
        return ",".join(rows)

    def readings(self, names):
        return {n: self.at(*POINTS[n]) for n in names}


class Program:
    """One run of a client; reads its window in every state."""

    def __init__(self, label, instance, command, folder, activate):
        self.label = label
        if find_window(TITLE, 0, instance=instance):
            raise AssertionError("%s: a window titled %s is already open" % (label, TITLE))
        self.process = subprocess.Popen(command, cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        stdin=subprocess.DEVNULL)
        self.window = find_window(TITLE, 30, instance=instance)
        if not self.window:
            self.process.kill()
            self.process.wait(10)
            raise AssertionError("%s: no window titled %s" % (label, TITLE))
        self.place = geometry(self.window)[:2]
        self.size = geometry(self.window)[2:]
        if activate:
            run("xdotool", "windowfocus", self.window)

    def move_to(self, x, y):
        run("xdotool", "mousemove", str(self.place[0] + x), str(self.place[1] + y))

    def settled(self, changed=None, timeout=5.0):
        """A shot once two in a row agree (and `changed` says the state is shown)."""
        last = {"shot": None}

        def ready():
            shot = Shot(self.place)
            previous, last["shot"] = last["shot"], shot
            return previous is not None and previous.raw == shot.raw and (changed is None or changed(shot))
        wait_for(ready, timeout, 0.15)
        return last["shot"]

    def read_all(self):
        """{state: {point: colour}}, the corner shapes under "normal"."""
        self.move_to(OUTER[0] // 2, 400)  # over the page: no hover anywhere on the frame
        time.sleep(0.3)
        shot = self.settled()
        normal = shot.readings(STATES[0][3])
        normal.update({"corner " + c: shot.corner_rows(c) for c in CORNERS})
        table = {"normal": normal}
        for state, pointer, key, names in STATES[1:]:
            self.move_to(600, 16)
            time.sleep(0.2)
            self.move_to(*pointer)
            shot = self.settled(lambda s: s.at(*POINTS[key]) != normal[key])
            table[state] = shot.readings(names)
        self.move_to(OUTER[0] // 2, 400)
        return table

    def close(self):
        if self.process.poll() is None:
            self.move_to((CLOSE[0] + CLOSE[2]) // 2, 10)
            run("xdotool", "click", "1")
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(10)


def read_native(folder):
    ready = os.path.join(folder, "ready")
    portal = subprocess.Popen([sys.executable, ARGS.portal, "--port", str(ARGS.port), "--ready-file", ready],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if not wait_for(lambda: os.path.exists(ready), 10):
            raise AssertionError("the portal did not start")
        program = Program("native", ARGS.native_class, [ARGS.exe], folder, activate=True)
        try:
            return program.size, program.read_all()
        finally:
            program.close()
    finally:
        portal.terminate()
        portal.wait(10)


def read_windows(folder):
    # A folder of its own: the program writes its kit library next to itself.
    exe = os.path.join(folder, "pinefort.exe")
    shutil.copy(ARGS.windows_exe, exe)
    program = Program("windows", "pinefort.exe", ["bash", os.path.abspath(ARGS.wine_run), exe], folder, activate=False)
    try:
        return program.size, program.read_all()
    finally:
        program.close()
        # Wine's desktop window goes a moment after the last program: the
        # tests after this one must not find it over their windows.
        wait_for(lambda: not run("xdotool", "search", "--onlyvisible", "--classname", r"^explorer\.exe$").stdout.strip(),
                 20, 0.2)


def compare(windows, native):
    failures = []
    print("%-18s %-30s %-22s %-22s" % ("state", "point", "windows", "native"))
    for state, _, _, _ in STATES:
        for point, want in windows[state].items():
            got = native[state][point]
            mark = "" if got == want else "  <-- differs"
            if mark:
                failures.append("%s / %s: windows %s, native %s" % (state, point, want, got))
            print("%-18s %-30s %-22s %-22s%s" % (state, point, want, got, mark))
    return failures


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    for option in ("--exe", "--native-class", "--windows-exe", "--wine-run", "--make-prefix", "--portal"):
        parser.add_argument(option, required=True)
    parser.add_argument("--port", type=int, required=True)
    ARGS = parser.parse_args()
    for name in ("exe", "windows_exe", "wine_run", "make_prefix", "portal"):
        setattr(ARGS, name, os.path.abspath(getattr(ARGS, name)))
    if not os.environ.get("DISPLAY"):
        print("skipped: no DISPLAY")
        return 77
    missing = [t for t in ("xdotool", "xwininfo", "xprop", "import", "wine", "wineserver") if not shutil.which(t)]
    if missing:
        print("skipped: missing %s" % " ".join(missing))
        return 77
    if not os.path.isfile(ARGS.windows_exe):
        print("skipped: no Windows build at %s" % ARGS.windows_exe)
        return 77
    prefix = os.environ.get("PINEFORT_WINEPREFIX") or os.path.join(os.path.dirname(ARGS.wine_run),
                                                                   "..", "..", "build", "wineprefix")
    prefix = os.path.abspath(prefix)
    env_prefix = dict(os.environ, PINEFORT_WINEPREFIX=prefix)
    os.environ.update(env_prefix)
    if subprocess.run(["bash", ARGS.make_prefix, prefix], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                      stdin=subprocess.DEVNULL, timeout=300).returncode != 0:
        print("FAIL: the Wine prefix could not be made at %s" % prefix)
        return 1

    folder = tempfile.mkdtemp(prefix="pinefort-crosscheck-")
    try:
        native_size, native = read_native(folder)
        windows_size, windows = read_windows(folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    failures = compare(windows, native)
    if native_size != windows_size or windows_size != OUTER:
        failures.append("outer size: windows %s, native %s" % (windows_size, native_size))
    for failure in failures:
        print("FAIL:", failure)
    print("%d points differ" % len(failures) if failures else "all points agree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
