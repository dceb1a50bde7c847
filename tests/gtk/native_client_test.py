#!/usr/bin/env python3
"""The native client, started for real under the display in DISPLAY.

Each group starts the real executable from a folder other than its own, with
the stand-in portal serving the page on the test port, and looks at the
window from outside: xwininfo for its place and size, xprop for its size
hints, ImageMagick's import for pixels, xdotool for the mouse and the keys.
Exit status 77 (skipped) when there is no display or a tool is missing.

    native_client_test.py --group window|page|keys|failures --exe PINEFORT
        --truncated-exe EXE --pane-v2-exe EXE --portal serve_portal.py --port N
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xdisplay import (alive, child_processes, find_window, geometry, pixels, run, screen_size,  # noqa: E402
                      wait_for, why_skipped)

TITLE = "松果堡桌面版"
ERROR_TITLE = "松果堡桌面版 - 运行时错误"
WINDOW_FAILED = "载入启动窗口失败"
OUTER = (1027, 688)
PANE = (8, 48, 1008, 600)      # client place and size of the browser pane
BUTTON = (8, 8, 80, 32)        # and of the refresh button
PAGE_COLOUR = "7B2FBE"         # the portal's page background, a colour no skin uses

ARGS = None


def trunc_half(value):
    return int(value / 2)  # toward zero, as the program divides


class Portal:
    """The stand-in portal on the test port, with its request log."""

    def __init__(self, folder, page=None):
        self.log = os.path.join(folder, "portal.log")
        ready = os.path.join(folder, "portal.ready")
        self.process = subprocess.Popen(
            [sys.executable, ARGS.portal, "--port", str(ARGS.port), "--log", self.log, "--ready-file", ready,
             "--page-colour", PAGE_COLOUR] + (["--page", page] if page else []),
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if not wait_for(lambda: os.path.exists(ready) or self.process.poll() is not None, 10):
            raise RuntimeError("the portal did not start")
        if self.process.poll() is not None:
            raise RuntimeError("the portal failed: %s" % self.process.stderr.read().decode())

    def requests(self, prefix=""):
        """The logged requests whose path starts with `prefix`, each as its list of fields."""
        if not os.path.exists(self.log):
            return []
        with open(self.log, encoding="utf-8") as log:
            rows = [line.rstrip("\n").split("\t") for line in log]
        return [row for row in rows if len(row) > 2 and row[2].startswith(prefix)]

    def page_requests(self):
        return [line for line in self.requests() if line[1:3] == ["GET", "/pinefort/"]]

    def notes(self):
        """What the test page told the log, in order: the paths after /pinefort/note/."""
        prefix = "/pinefort/note/"
        return [line[2][len(prefix):] for line in self.requests() if line[2].startswith(prefix)]

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait(10)


class Client:
    """The program started from a temporary folder that is not its own."""

    def __init__(self, exe, folder, env=None):
        self.stderr_path = os.path.join(folder, "client.stderr")
        self.stderr = open(self.stderr_path, "w")
        self.process = subprocess.Popen([exe], cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=self.stderr)
        self.helpers = []

    @property
    def pid(self):
        return self.process.pid

    def note_helpers(self):
        self.helpers = wait_for(lambda: child_processes(self.pid), 10) or []
        return self.helpers

    def wait(self, timeout=15):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def stderr_text(self):
        self.stderr.flush()
        with open(self.stderr_path, encoding="utf-8", errors="replace") as text:
            return text.read()

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(10)
        self.stderr.close()


class ClientCase(unittest.TestCase):
    """A temporary folder, the portal, and the client; everything ends with the test."""

    start_portal = True

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="pinefort-gtk-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.portal = None
        if self.start_portal:
            self.start_the_portal()

    def start_the_portal(self):
        self.portal = Portal(self.folder)
        self.addCleanup(self.portal.stop)

    def start(self, exe=None, env=None):
        client = Client(exe or ARGS.exe, self.folder, env)
        self.addCleanup(client.kill)
        return client

    def start_window(self):
        client = self.start()
        window = find_window(TITLE)
        self.assertIsNotNone(window, "no window titled %s" % TITLE)
        return client, window

    def client_origin(self, window):
        """The screen point of the client area's origin, found from the page's edges."""
        x, y, width, height = geometry(window)
        page = lambda colour: colour == PAGE_COLOUR

        def edges():
            row = pixels(x, y + 300, width, 1)
            column = pixels(x + 300, y, 1, height)
            left = next((i for i, c in enumerate(row) if page(c)), None)
            top = next((i for i, c in enumerate(column) if page(c)), None)
            return None if left is None or top is None else (x + left - PANE[0], y + top - PANE[1])
        origin = wait_for(edges, 20, 0.25)
        self.assertIsNotNone(origin, "the page's colour never showed in the pane")
        return origin

    def click(self, x, y):
        run("xdotool", "mousemove", str(x), str(y), "click", "1")

    def focus(self, window):
        run("xdotool", "windowfocus", "--sync", window)

    def keys(self, *names):
        for name in names:
            run("xdotool", "key", name)
            time.sleep(0.3)

    def click_button(self, origin):
        self.click(origin[0] + BUTTON[0] + BUTTON[2] // 2, origin[1] + BUTTON[1] + BUTTON[3] // 2)

    def click_page(self, origin):
        self.click(origin[0] + PANE[0] + 40, origin[1] + PANE[1] + 40)

    def wait_for_loads(self, count, timeout=10):
        return wait_for(lambda: len(self.portal.page_requests()) >= count, timeout)

    def assert_loads_stay(self, count, settle=1.5):
        time.sleep(settle)
        self.assertEqual(len(self.portal.page_requests()), count)

    def assert_ends(self, client, status):
        self.assertEqual(client.wait(15), status, client.stderr_text())
        left = wait_for(lambda: not [p for p in client.helpers if alive(p)], 10)
        self.assertTrue(left, "WebKit processes left after exit: %s" % [p for p in client.helpers if alive(p)])


class WindowTest(ClientCase):
    def test_title_size_place_folder_and_page(self):
        client, window = self.start_window()
        x, y, width, height = geometry(window)
        self.assertEqual((width, height), OUTER)
        screen_width, screen_height = screen_size()
        self.assertEqual((x, y), (trunc_half(screen_width - OUTER[0]), trunc_half(screen_height - OUTER[1])))
        self.assertEqual(os.readlink("/proc/%d/cwd" % client.pid), os.path.dirname(os.path.realpath(ARGS.exe)))
        hints = run("xprop", "-id", window, "WM_NORMAL_HINTS").stdout
        self.assertIn("minimum size: %d by %d" % OUTER, hints)
        self.assertIn("maximum size: %d by %d" % OUTER, hints)
        # The page really rendered: the pane shows the served page's colour,
        # and where the frame puts the client area the pane starts at its place.
        ox, oy = self.client_origin(window)
        for px, py in ((PANE[0] + 5, PANE[1] + 5), (PANE[0] + PANE[2] - 5, PANE[1] + PANE[3] - 5)):
            self.assertEqual(pixels(ox + px, oy + py, 1, 1), [PAGE_COLOUR], (px, py))
        self.assertNotEqual(pixels(ox + PANE[0] - 3, oy + PANE[1] + 100, 1, 1), [PAGE_COLOUR])
        self.assertEqual(len(self.portal.page_requests()), 1)

    def test_a_screen_narrower_than_the_window_gives_a_negative_x(self):
        server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(lambda: (server.terminate(), server.wait(10)))
        display = ":" + server.stdout.readline().strip()
        client = self.start(env=dict(os.environ, DISPLAY=display))
        window = find_window(TITLE, display=display)
        self.assertIsNotNone(window)
        self.assertEqual(geometry(window, display), (-1, 40, OUTER[0], OUTER[1]))
        client.kill()


class PageTest(ClientCase):
    start_portal = False

    def test_refresh_requests_the_page_once_more_without_bypassing_the_cache(self):
        self.start_the_portal()
        client, window = self.start_window()
        origin = self.client_origin(window)
        self.assertTrue(self.wait_for_loads(1))
        self.click_button(origin)
        self.assertTrue(self.wait_for_loads(2))
        self.assert_loads_stay(2)
        reload_request = self.portal.page_requests()[1]
        self.assertNotIn("Pragma: no-cache", reload_request)
        self.assertNotIn("Cache-Control: no-cache", reload_request)

    def test_unreachable_portal_leaves_the_window_usable_and_refresh_tries_again(self):
        # Where the frame puts the client area, learnt from a start with the page.
        self.start_the_portal()
        client, window = self.start_window()
        x, y = geometry(window)[:2]
        ox, oy = self.client_origin(window)
        client.kill()
        self.portal.stop()

        client, window = self.start_window()
        time.sleep(3)  # the engine's error page is up by now
        self.assertIsNone(client.process.poll())
        self.assertEqual(geometry(window)[2:], OUTER)
        os.mkdir(os.path.join(self.folder, "again"))
        self.portal = Portal(os.path.join(self.folder, "again"))
        self.addCleanup(self.portal.stop)
        self.assertEqual(self.portal.page_requests(), [])
        self.click_button((ox - x + geometry(window)[0], oy - y + geometry(window)[1]))
        self.assertTrue(self.wait_for_loads(1), "refresh did not try again")
        self.client_origin(window)  # and the page shows


class KeysTest(ClientCase):
    def test_escape_from_inside_the_page_ends_with_status_0_and_no_helper_left(self):
        client, window = self.start_window()
        origin = self.client_origin(window)
        self.assertTrue(client.note_helpers(), "no WebKit helper process seen")
        self.focus(window)
        self.click_page(origin)
        self.keys("Escape")
        self.assert_ends(client, 0)

    def test_escape_on_the_button_ends_with_status_0(self):
        client, window = self.start_window()
        origin = self.client_origin(window)
        client.note_helpers()
        self.focus(window)
        self.click_button(origin)
        self.keys("Escape")
        self.assert_ends(client, 0)

    def test_the_close_box_ends_with_status_0(self):
        client, window = self.start_window()
        x, y, width, _ = geometry(window)
        _, oy = self.client_origin(window)
        client.note_helpers()
        # The close box is the caption's right-most button: near the right
        # edge, half-way down the caption band above the client area.
        self.click(x + width - 24, y + (oy - y) // 2)
        self.assert_ends(client, 0)

    def test_tab_rules(self):
        # Space presses the button only while it has the focus, so the page
        # loads counted by the portal show where the focus is.
        client, window = self.start_window()
        origin = self.client_origin(window)
        self.focus(window)
        self.keys("space")  # the first focus is the page's
        self.assert_loads_stay(1)
        for key in ("Tab", "shift+Tab"):  # inside the page: consumed, the focus stays
            self.keys(key, "space")
            self.assert_loads_stay(1)
        self.click_button(origin)
        self.assertTrue(self.wait_for_loads(2))
        self.keys("Return", "F1")  # Enter moves nothing; F1 opens nothing
        time.sleep(1)
        count = len(self.portal.page_requests())
        self.keys("space")
        self.assertTrue(self.wait_for_loads(count + 1), "Enter moved the focus off the button")
        count += 1
        self.assert_loads_stay(count)
        for key in ("Tab", "shift+Tab"):  # on the button: to the page, either way round
            self.click_button(origin)
            self.assertTrue(self.wait_for_loads(count + 1))
            count += 1
            self.keys(key, "space")
            self.assert_loads_stay(count)
        self.assertEqual(find_window(TITLE, 1), window)
        self.assertIsNone(client.process.poll())


class FailuresTest(ClientCase):
    start_portal = False

    def test_damaged_layouts_end_in_the_fatal_dialog_with_status_255(self):
        # Without any icon theme (no data folders) the dialog draws its own error icon.
        no_themes = dict(os.environ, XDG_DATA_DIRS=self.folder, XDG_DATA_HOME=self.folder)
        for name, exe, env in (("truncated", ARGS.truncated_exe, None),
                               ("pane settings version 2", ARGS.pane_v2_exe, None),
                               ("truncated, no icon theme", ARGS.truncated_exe, no_themes)):
            with self.subTest(name):
                client = self.start(exe, env)
                dialog = find_window(ERROR_TITLE)
                self.assertIsNotNone(dialog, "no fatal dialog")
                self.assertIsNone(find_window(TITLE, 0.5), "the main window showed")
                time.sleep(0.5)
                x, y, width, height = geometry(dialog)
                red = [c for c in pixels(x, y, width, height)
                       if int(c[0:2], 16) > 170 and int(c[2:4], 16) < 90 and int(c[4:6], 16) < 90]
                self.assertGreater(len(red), 200, "no error icon in the dialog")
                self.focus(dialog)
                self.keys("Return")
                self.assertEqual(client.wait(10), 255)

    def test_no_display_gives_the_message_on_stderr_and_status_255(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        client = self.start(env=env)
        self.assertEqual(client.wait(20), 255)
        self.assertIn(WINDOW_FAILED, client.stderr_text())


GROUPS = {"window": WindowTest, "page": PageTest, "keys": KeysTest, "failures": FailuresTest}


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--group", choices=sorted(GROUPS), required=True)
    for option in ("--exe", "--truncated-exe", "--pane-v2-exe", "--portal"):
        parser.add_argument(option, required=True)
    parser.add_argument("--port", type=int, required=True)
    ARGS = parser.parse_args()
    reason = why_skipped(("xdotool", "xwininfo", "xprop", "import", "Xvfb"))
    if reason:
        print(reason + ": skipped")
        return 77
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(GROUPS[ARGS.group])
    return 0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
