"""Reading one program's window off the screen, for the tests that hold the
Windows window (under Wine) and the native one against each other.

A ShownWindow starts a program, finds its window and drives it with the real
pointer (xdotool); a Shot is the window and a one-pixel margin around it as
the screen shows it, read once and then looked at point by point.
"""

import os
import shutil
import subprocess

from xdisplay import find_window, geometry, grab_rgb, run, wait_for, why_skipped

CORNER_ROWS = 10


def skip_reason(tools, windows_build):
    """Why a test of both platforms' windows cannot run here, or None: no
    display, a missing tool, or no Windows build at `windows_build`."""
    reason = why_skipped(tools)
    if reason:
        return reason
    if not os.path.isfile(windows_build):
        return "no Windows build at %s" % windows_build
    return None


class Shot:
    """The window and a one-pixel margin around it, as the screen shows them."""

    def __init__(self, place, size):
        self.size = size
        self.width = size[0] + 2
        self.raw = grab_rgb(place[0] - 1, place[1] - 1, self.width, size[1] + 2)

    def offset(self, x, y):
        return ((y + 1) * self.width + x + 1) * 3

    def at(self, x, y):
        i = self.offset(x, y)
        return "%02X%02X%02X" % tuple(self.raw[i:i + 3])

    def area(self, rect):
        """The bytes of a window rectangle (left, top, right, bottom), row by row."""
        left, top, right, bottom = rect
        return b"".join(self.raw[self.offset(left, y):self.offset(right, y)] for y in range(top, bottom))

    def corner_cuts(self, limit=33):
        """Per corner, how many pixels of each of its first rows show what is outside the window."""
        w, h = self.size
        cuts = {}
        for name, (x0, y0, dx, dy) in {"top left": (0, 0, 1, 1), "top right": (w - 1, 0, -1, 1),
                                       "bottom left": (0, h - 1, 1, -1),
                                       "bottom right": (w - 1, h - 1, -1, -1)}.items():
            outside = self.at(x0 - dx, y0)
            cuts[name] = [next((i for i in range(limit) if self.at(x0 + dx * i, y0 + dy * r) != outside), limit)
                          for r in range(CORNER_ROWS)]
        return cuts

    def cut_points(self, cuts=None):
        """The window points that the corner cuts take away."""
        w, h = self.size
        points = set()
        for corner, rows in (cuts or self.corner_cuts()).items():
            for r, cut in enumerate(rows):
                y = r if "top" in corner else h - 1 - r
                points.update((i if "left" in corner else w - 1 - i, y) for i in range(cut))
        return points


def changed_in(reference, rect):
    """A condition for ShownWindow.settled: the shot shows `rect` otherwise than `reference` does."""
    before = reference.area(rect)
    return lambda shot: shot.area(rect) != before


class ShownWindow:
    """One run of a program and its window titled `title`, read from the screen; with
    `size`, a window of any other outer size stops the program and fails."""

    def __init__(self, label, command, title, instance=None, cwd=None, size=None):
        self.label, self.window = label, None
        if find_window(title, 0, instance=instance):
            raise AssertionError("%s: a window titled %s is already open" % (label, title))
        self.process = subprocess.Popen(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        stdin=subprocess.DEVNULL)
        self.window = find_window(title, 30, instance=instance)
        if not self.window:
            self.stop()
            raise AssertionError("%s: no window titled %s" % (label, title))
        x, y, w, h = geometry(self.window)
        self.place, self.size = (x, y), (w, h)
        if size and self.size != tuple(size):
            self.stop()
            raise AssertionError("%s: outer size %dx%d, not %dx%d" % (label, w, h, size[0], size[1]))

    def shot(self):
        return Shot(self.place, self.size)

    def settled(self, changed=None, timeout=6.0):
        """A shot once two in a row agree and `changed` (when given) says the new state shows."""
        last = {"shot": None}

        def ready():
            shot = self.shot()
            previous, last["shot"] = last["shot"], shot
            return previous is not None and previous.raw == shot.raw and (changed is None or changed(shot))
        wait_for(ready, timeout, 0.15)
        return last["shot"]

    def move_to(self, x, y):
        run("xdotool", "mousemove", str(self.place[0] + x), str(self.place[1] + y))

    def press(self):
        run("xdotool", "mousedown", "1")

    def release(self):
        run("xdotool", "mouseup", "1")

    def stop(self, close_at=None):
        """Closes the window (by a click at `close_at`, else through the X server) and waits for the program."""
        if self.process.poll() is not None:
            return
        if not self.window:
            self.process.kill()
        elif close_at:
            self.move_to(*close_at)
            run("xdotool", "click", "1")
        else:
            run("xdotool", "windowclose", self.window)
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(10)
