"""The X display and process helpers shared by the native client's tests.

Windows are found and measured from outside with xdotool, xprop and xwininfo,
pixels are read off the root window with ImageMagick's import. Each helper
works on the display in DISPLAY unless given display=":N".
"""

import os
import re
import shutil
import subprocess
import time


def display_env(display=None):
    """The environment for a command on `display`; None keeps the inherited one."""
    return dict(os.environ, DISPLAY=display) if display else None


def run(*command, timeout=20, env=None):
    return subprocess.run(command, capture_output=True, text=True, timeout=timeout, env=env)


def why_skipped(tools, display=True):
    """Why the tests cannot run here (no usable display in DISPLAY, a missing tool), or None."""
    if display and (not os.environ.get("DISPLAY") or run("xwininfo", "-root").returncode != 0):
        return "no display in DISPLAY"
    missing = [tool for tool in tools if not shutil.which(tool)]
    return "%s is missing" % missing[0] if missing else None


def wait_for(condition, timeout, step=0.1):
    """The first true value of condition() within `timeout` seconds, else its last value."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(step)
    return condition()


def find_window(title, timeout=20.0, display=None, instance=None):
    """The visible top-level window with exactly this title, or None; with
    `instance`, only one whose WM_CLASS instance is that name."""
    env = display_env(display)

    def matches(window):
        if instance is None:
            return True
        wm_class = run("xprop", "-id", window, "WM_CLASS", env=env).stdout
        return re.search(r'= "%s",' % re.escape(instance), wm_class) is not None

    def search():
        ids = run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % re.escape(title), env=env).stdout.split()
        return next((window for window in ids if matches(window)), None)
    return wait_for(search, timeout, 0.2)


def geometry(window, display=None):
    """(x, y, width, height) of the window on the screen."""
    info = run("xwininfo", "-id", window, env=display_env(display)).stdout
    field = lambda name: int(re.search(r"%s:\s+(-?\d+)" % name, info).group(1))
    return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"))


def screen_size(display=None):
    info = run("xwininfo", "-root", env=display_env(display)).stdout
    return (int(re.search(r"Width:\s+(\d+)", info).group(1)), int(re.search(r"Height:\s+(\d+)", info).group(1)))


def grab_rgb(x, y, width, height, display=None):
    """A screen rectangle as raw bytes, three (R, G, B) a pixel, row by row."""
    return subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                           "-depth", "8", "rgb:-"], capture_output=True, timeout=20, env=display_env(display)).stdout


def pixels(x, y, width, height, display=None):
    """Colours of a screen rectangle, row by row, as one list of RRGGBB strings."""
    raw = grab_rgb(x, y, width, height, display)
    return ["%02X%02X%02X" % tuple(raw[i:i + 3]) for i in range(0, len(raw) - 2, 3)]


def grab(x, y, width, height, display=None):
    """A screen rectangle as a list of rows of RRGGBB strings."""
    flat = pixels(x, y, width, height, display)
    return [flat[r * width:(r + 1) * width] for r in range(height)]


def _stat_fields(pid):
    """The fields of /proc/PID/stat after the command name, or None once it is gone."""
    try:
        with open("/proc/%s/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()
    except OSError:
        return None


def child_processes(pid):
    """The ids of the processes whose parent is `pid`."""
    children = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            fields = _stat_fields(entry)
            if fields and int(fields[1]) == pid:
                children.append(int(entry))
    return children


def alive(pid):
    """Whether the process runs (a zombie does not)."""
    fields = _stat_fields(pid)
    return fields is not None and fields[0] != "Z"
