#!/usr/bin/env python3
"""X resources the native client holds before and after many repaints of its skinned frame.

    bench_xresources.py --portal-port N --client PATH [--repaints N]

Starts the client (built with the game host 127.0.0.1:N) against tools/portal/serve_portal.py on
that port, in fresh XDG folders, on $DISPLAY with no window manager, and waits for the page's first
paint. Each repaint moves the X input focus between the client's window and a small window of our
own, so the window turns inactive and active in turn and the whole frame is painted again; a
pixel of the frame's top band that differs between the two looks is watched until the screen
shows the new state, so every repaint counted was drawn. The X resources of the client's processes (windows,
pixmaps, GCs, pictures, glyph sets, bytes; `xrestop -b -m 1`) are read after a few warm-up
repaints and after the measured ones. Prints Markdown; nothing here fails.
"""

import argparse
import ctypes
import os
import re
import statistics
import subprocess
import tempfile
import time

from bench_linux import START_LIMIT_S, Portal, Program, end_tree, process_tree, start

WARM_UP_REPAINTS = 10
REPAINT_LIMIT_S = 2.0
SETTLE_S = 1.0
FIELDS = [("windows", "windows"), ("pixmaps", "pixmaps"), ("GCs", "GCs"), ("pictures", "pictures"),
          ("glyphsets", "glyph sets"), ("pixmap bytes", "pixmap bytes"), ("total bytes", "total bytes")]
ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)
Z_PIXMAP = 2
REVERT_TO_PARENT = 2
# Xlib's default handler ends the process on any error; a failed read is seen as a null image.
X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
IGNORE_X_ERRORS = X_ERROR_HANDLER(lambda display, event: 0)


def open_x():
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.c_void_p
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XGetPixel.restype = ctypes.c_ulong
    x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    x11.XDestroyImage.argtypes = [ctypes.c_void_p]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                        ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                        ctypes.c_ulong]
    x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XSetErrorHandler.argtypes = [X_ERROR_HANDLER]
    x11.XSetErrorHandler(IGNORE_X_ERRORS)
    display = x11.XOpenDisplay(None)
    if not display:
        raise SystemExit("no X display: set DISPLAY to a running server")
    return x11, display


def screen_pixels(x11, display, x, y, width, height):
    """Rows of pixel values of a screen area (the root window: no compositor, so what is shown)."""
    image = x11.XGetImage(display, x11.XDefaultRootWindow(display), x, y, width, height, ALL_PLANES, Z_PIXMAP)
    if not image:
        return None
    rows = [[x11.XGetPixel(image, column, row) for column in range(width)] for row in range(height)]
    x11.XDestroyImage(image)
    return rows


def client_window(pid, limit):
    """(window, x, y, width, height) of the client's visible top-level window, or None."""
    while time.monotonic() < limit:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               capture_output=True, text=True).stdout.split()
        for window in found:
            geometry = subprocess.run(["xdotool", "getwindowgeometry", window], capture_output=True,
                                      text=True).stdout
            position = re.search(r"Position: (-?\d+),(-?\d+)", geometry)
            size = re.search(r"Geometry: (\d+)x(\d+)", geometry)
            if position and size and int(size.group(1)) > 200:
                return (int(window), *map(int, position.groups()), *map(int, size.groups()))
        time.sleep(0.1)
    return None


def x_resources(pids):
    """Name -> {field: value} for every X client whose PID is one of pids, from one xrestop sample."""
    try:
        output = subprocess.run(["xrestop", "-b", "-m", "1"], capture_output=True, text=True).stdout
    except OSError:
        return {}
    clients, current = {}, None
    for line in output.splitlines():
        header = re.match(r"\d+ - (.*) \( PID: *(\S+) *\):$", line)
        if header:
            pid = int(header.group(2)) if header.group(2).isdigit() else None
            current = clients.setdefault(header.group(1), {}) if pid in pids else None
            continue
        name, _, value = line.strip().partition(":")
        if current is not None and value:
            number = re.search(r"\d+", value)
            current[name.strip()] = current.get(name.strip(), 0) + int(number.group()) if number else 0
    return clients


class FocusToggle:
    """Alternates the X focus between the client and a decoy window, watching one frame pixel."""

    def __init__(self, x11, display, window, geometry):
        self.x11, self.display, self.window = x11, display, window
        x, y, width, height = geometry
        # The decoy sits beside the client, never over its frame.
        self.decoy = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), x + width + 20, y, 40, 40,
                                             0, 0, 0)
        x11.XMapWindow(display, self.decoy)
        x11.XSync(display, 0)
        time.sleep(0.3)
        self.probe = None
        self.colours = {}
        active = self.shown(True, x, y, width, height)
        inactive = self.shown(False, x, y, width, height)
        if active and inactive:
            for row in range(len(active)):
                for column in range(width):
                    if active[row][column] != inactive[row][column]:
                        self.probe = (x + column, y + row)
                        self.colours = {True: active[row][column], False: inactive[row][column]}
                        return

    def focus(self, active):
        self.x11.XSetInputFocus(self.display, self.window if active else self.decoy, REVERT_TO_PARENT, 0)
        self.x11.XSync(self.display, 0)

    def shown(self, active, x, y, width, height):
        """The frame's top band after the focus change has settled."""
        self.focus(active)
        time.sleep(SETTLE_S)
        return screen_pixels(self.x11, self.display, x, y, width, min(height, 48))

    def repaint(self, active):
        """Seconds until the probe shows the state, or None when it did not within the limit."""
        started = time.monotonic()
        self.focus(active)
        while time.monotonic() - started < REPAINT_LIMIT_S:
            pixel = screen_pixels(self.x11, self.display, *self.probe, 1, 1)
            if pixel and pixel[0][0] == self.colours[active]:
                return time.monotonic() - started
        return None

    def close(self):
        self.x11.XDestroyWindow(self.display, self.decoy)
        self.x11.XSync(self.display, 0)


def measure(toggle, pids, repaints):
    """([after load, after the warm-up, after the repaints] X resources, seconds per seen repaint,
    repaints not seen)."""
    loaded = x_resources(pids)
    # The probe was last read inactive: every repaint here and below flips the state, and the even
    # warm-up count leaves it inactive again.
    for number in range(WARM_UP_REPAINTS):
        toggle.repaint(number % 2 == 0)
    time.sleep(SETTLE_S)
    before = x_resources(pids)
    times, missed = [], 0
    for number in range(repaints):
        took = toggle.repaint(number % 2 == 0)
        if took is None:
            missed += 1
        else:
            times.append(took)
    time.sleep(SETTLE_S)
    return [loaded, before, x_resources(pids)], times, missed


def table(loaded, before, after, repaints):
    print(f"| X client | when | {' | '.join(label for _, label in FIELDS)} |")
    print(f"|---|---|{'---|' * len(FIELDS)}")
    for name in sorted(set(before) | set(after)):
        rows = (("after load and the two probe readings", loaded.get(name, {})),
                (f"after {WARM_UP_REPAINTS} warm-up repaints", before.get(name, {})),
                (f"after {repaints:,} repaints", after.get(name, {})))
        for when, figures in rows:
            print(f"| {name} | {when} | {' | '.join(str(figures.get(field, 0)) for field, _ in FIELDS)} |")
        growth = [after.get(name, {}).get(field, 0) - before.get(name, {}).get(field, 0) for field, _ in FIELDS]
        shown = " | ".join(f"{value:+d}" if value else "0" for value in growth)
        print(f"| {name} | growth over the {repaints:,} | {shown} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--portal-port", type=int, required=True)
    parser.add_argument("--client", required=True, help="the native pinefort executable, built with that host")
    parser.add_argument("--repaints", type=int, default=1000)
    args = parser.parse_args()
    client = os.path.abspath(args.client)
    x11, display = open_x()
    with tempfile.TemporaryDirectory(prefix="pinefort-xres-") as scratch:
        portal = Portal(args.portal_port, scratch, "xres", "--still")
        process, marker, t0, _, paint = start(Program("pinefort", lambda url, profile: [client]), portal, scratch)
        try:
            found = client_window(process.pid, t0 + START_LIMIT_S) if paint is not None else None
            if found is None:
                print("X resources over repaints: skipped, the client showed no page within "
                      f"{START_LIMIT_S:.0f} s.")
                return
            window, *geometry = found
            toggle = FocusToggle(x11, display, window, geometry)
            try:
                if toggle.probe is None:
                    print("X resources over repaints: skipped, the frame looks the same active and inactive, "
                          "so a repaint cannot be seen.")
                    return
                pids = process_tree(process.pid, marker)
                readings, times, missed = measure(toggle, pids, args.repaints)
                if not readings[0]:
                    print("X resources over repaints: skipped, `xrestop -b -m 1` lists no X client of the "
                          "client's processes (is the X-Resource extension there?).")
                    return
            finally:
                toggle.close()
        finally:
            end_tree(process, marker)
            portal.stop()
    report(*readings, args.repaints, times, missed, (toggle.probe[0] - geometry[0],
                                                                 toggle.probe[1] - geometry[1]))
    x11.XCloseDisplay(display)


def report(loaded, before, after, repaints, times, missed, probe):
    growth = sum(after.get(name, {}).get(field, 0) - before.get(name, {}).get(field, 0)
                 for name in set(before) | set(after) for field, _ in FIELDS if field != "total bytes")
    total_growth = sum(figures.get("total bytes", 0) for figures in after.values()) - \
        sum(figures.get("total bytes", 0) for figures in before.values())
    print(f"{repaints:,} repaints of the skinned frame, the window alternately inactive and active (X focus "
          f"moved to a window of our own and back), each seen on screen at the window's pixel {probe}; "
          f"growth counted from after {WARM_UP_REPAINTS} warm-up repaints; `xrestop -b -m 1` for every X client "
          "of the client's processes.")
    print()
    table(loaded, before, after, repaints)
    print()
    print("| Figure | value | goal | verdict |")
    print("|---|---|---|---|")
    print(f"| repaints seen on screen | {repaints - missed:,} of {repaints:,} | all | "
          f"{'met' if not missed else f'{missed} not seen in {REPAINT_LIMIT_S:.0f} s'} |")
    print(f"| X resource growth over {repaints:,} repaints (windows, pixmaps, GCs, pictures, glyph sets, "
          f"pixmap bytes) | {growth} | 0 | {'met' if growth == 0 else 'missed'} |")
    print(f"| total bytes growth over {repaints:,} repaints | {total_growth} | 0 | "
          f"{'met' if total_growth == 0 else 'missed'} |")
    if times:
        print(f"| time per repaint, focus change to the new look on screen, ms: median (min - max) | "
              f"{statistics.median(times) * 1000:.2f} ({min(times) * 1000:.2f} - {max(times) * 1000:.2f}) | - | - |")


if __name__ == "__main__":
    main()
