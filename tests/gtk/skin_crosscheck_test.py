#!/usr/bin/env python3
"""The native window against the Windows window, skin 10, colour by colour.

Starts the real native `pinefort` (with the stand-in portal on the test port)
and then the real `pinefort.exe` under Wine in the project's prefix, one after
the other on the display in DISPLAY, and reads both windows' pixels at one
table of window points in the same states: normal, the close and minimise
buttons hovered and then pressed (the mouse held down over them, then moved
off and released, so that the press does nothing), the refresh button
hovered. The Windows window is the reference; every point must show exactly
the same colour on both (no point is on anti-aliased text or a glyph's edge).
The corner rows cut by the rounded window shape are compared too. Both windows are active.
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
from xdisplay import run, wait_for  # noqa: E402
from window_shots import ShownWindow, skip_reason  # noqa: E402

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
CAPTION_BUTTON_POINTS = ["close face", "close face low", "close glyph", "minimise face", "minimise glyph",
                         "caption between buttons", "caption row 16"]
BUTTON_POINTS = [n for n in POINTS if n.startswith("button ")] + ["below button", "right of button"]
# State: (where the pointer goes, in window coordinates, by way of the caption,
# or None to hold the mouse button down where the state before left it; the
# point whose change shows the state has arrived; the points checked).
STATES = [
    ("normal", None, None, list(POINTS)),
    ("close hovered", (CLOSE[0] + 6, CLOSE[3] - 4), "close face", CAPTION_BUTTON_POINTS),
    ("close pressed", None, "close face", CAPTION_BUTTON_POINTS),
    ("minimise hovered", (MINIMISE[0] + 6, MINIMISE[3] - 4), "minimise face", CAPTION_BUTTON_POINTS),
    ("minimise pressed", None, "minimise face", CAPTION_BUTTON_POINTS),
    ("refresh hovered", (BUTTON[0] + 70, BUTTON[1] + 26), "button face", BUTTON_POINTS),
]
ARGS = None


class Program(ShownWindow):
    """One run of a client; reads its window in every state."""

    def __init__(self, label, instance, command, folder, activate):
        super().__init__(label, command, TITLE, instance=instance, cwd=folder, size=OUTER)
        if activate:
            run("xdotool", "windowfocus", self.window)

    def read_all(self):
        """{state: {point: colour}}, the corner shapes under "normal"."""
        self.move_to(OUTER[0] // 2, 400)  # over the page: no hover anywhere on the frame
        time.sleep(0.3)
        shot = self.settled()
        normal = {n: shot.at(*POINTS[n]) for n in STATES[0][3]}
        normal.update({"corner " + c: ",".join(map(str, rows)) for c, rows in shot.corner_cuts(limit=12).items()})
        table = {"normal": normal}
        before = normal
        for state, pointer, key, names in STATES[1:]:
            if pointer:
                self.move_to(600, 16)
                time.sleep(0.2)
                self.move_to(*pointer)
                before = normal
            else:
                self.press()
            shot = self.settled(lambda s: s.at(*POINTS[key]) != before[key])
            table[state] = {n: shot.at(*POINTS[n]) for n in names}
            if not pointer:
                # Released off the button, the press does nothing.
                self.move_to(600, 16)
                self.release()
            before = {n: shot.at(*POINTS[n]) for n in POINTS}
        self.move_to(OUTER[0] // 2, 400)
        return table

    def close(self):
        self.stop(close_at=((CLOSE[0] + CLOSE[2]) // 2, 10))


def read_native(folder):
    ready = os.path.join(folder, "ready")
    portal = subprocess.Popen([sys.executable, ARGS.portal, "--port", str(ARGS.port), "--ready-file", ready],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if not wait_for(lambda: os.path.exists(ready), 10):
            raise AssertionError("the portal did not start")
        program = Program("native", ARGS.native_class, [ARGS.exe], folder, activate=True)
        try:
            return program.read_all()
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
        return program.read_all()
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
    reason = skip_reason(("xdotool", "xwininfo", "xprop", "import", "wine", "wineserver"), ARGS.windows_exe)
    if reason:
        print("skipped: " + reason)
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
        native = read_native(folder)
        windows = read_windows(folder)
    except AssertionError as error:
        print("FAIL:", error)
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    failures = compare(windows, native)
    for failure in failures:
        print("FAIL:", failure)
    print("%d points differ" % len(failures) if failures else "all points agree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
