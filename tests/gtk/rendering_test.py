#!/usr/bin/env python3
"""How the native client draws the page, started for real under the display in DISPLAY.

The stand-in portal serves the page on the test port. What WebKit's web process does is read
from outside: its environment (/proc/PID/environ: the variables the client set before the
toolkit started reach it) and its threads (GL compositing runs "ThreadedCompositor" threads,
and on a machine without a GPU Mesa's llvmpipe ones). Exit status 77 (skipped) when there is no
display or a tool is missing.

    rendering_test.py --exe PINEFORT --device-folder-exe EXE --portal serve_portal.py --port N
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from native_client_test import why_skipped  # noqa: E402
from xdisplay import child_processes, find_window, geometry, pixels, run, wait_for  # noqa: E402

TITLE = "松果堡桌面版"
PAGE_COLOUR = "1E90A0"  # WebGL's clear colour on the WebGL page, the background elsewhere
RETRY_NOTE = "drawing without GL compositing"
MEMORY = "format=1\ncompositing=off\nwebkitgtk="

ARGS = None


class Portal:
    def __init__(self, folder, *options):
        self.log = os.path.join(folder, "portal.log")
        ready = os.path.join(folder, "portal.ready")
        if os.path.exists(ready):
            os.remove(ready)
        self.process = subprocess.Popen(
            [sys.executable, ARGS.portal, "--port", str(ARGS.port), "--log", self.log, "--ready-file", ready,
             "--page-colour", PAGE_COLOUR, *options], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if not wait_for(lambda: os.path.exists(ready) or self.process.poll() is not None, 10) or \
                self.process.poll() is not None:
            raise RuntimeError("the portal did not start: %s" % self.process.stderr.read().decode())

    def requests(self, path):
        if not os.path.exists(self.log):
            return []
        with open(self.log, encoding="utf-8") as log:
            return [line.split("\t")[2] for line in log if line.split("\t")[2].split("?")[0] == path]

    def loads(self):
        """Requests for the page so far, counted as they arrive (the log has each once answered)."""
        try:
            with urllib.request.urlopen("http://127.0.0.1:%d/pinefort/loads" % ARGS.port, timeout=5) as reply:
                return json.load(reply)["loads"]
        except (OSError, ValueError, KeyError):
            return 0

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait(10)


def web_processes(pid):
    return [child for child in child_processes(pid) if read("/proc/%d/comm" % child).strip() == "WebKitWebProces"]


def read(path, mode="r"):
    try:
        with open(path, mode) as f:
            return f.read()
    except OSError:
        return b"" if "b" in mode else ""


def environment_of(pid):
    entries = read("/proc/%d/environ" % pid, "rb").split(b"\0")
    return dict(entry.decode(errors="replace").split("=", 1) for entry in entries if b"=" in entry)


def compositing_threads(pid):
    names = [read("/proc/%d/task/%s/comm" % (pid, task)).strip() for task in os.listdir("/proc/%d/task" % pid)]
    return [name for name in names if "Compositor" in name or name.startswith("llvmpipe")]


class RenderingCase(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="pinefort-rendering-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        # Each test has its own data and cache folders: what one remembers, another must not see.
        self.env = dict(os.environ, XDG_DATA_HOME=os.path.join(self.folder, "data"),
                        XDG_CACHE_HOME=os.path.join(self.folder, "cache"))
        for name in ("WEBKIT_DISABLE_COMPOSITING_MODE", "WEBKIT_FORCE_COMPOSITING_MODE", "GDK_GL",
                     "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER"):
            self.env.pop(name, None)
        self.memory = os.path.join(self.folder, "data", "pinefort", "rendering")

    def portal(self, *options):
        portal = Portal(self.folder, *options)
        self.addCleanup(portal.stop)
        return portal

    def gpu_machine(self):
        """A device folder with a render node in it, as a machine with a GPU has."""
        devices = os.path.join(self.folder, "dev")
        os.makedirs(os.path.join(devices, "dri"), exist_ok=True)
        open(os.path.join(devices, "dri", "renderD128"), "w").close()
        return dict(self.env, PINEFORT_TEST_DEVICE_FOLDER=devices)

    def start(self, exe=None, env=None):
        stderr = open(os.path.join(self.folder, "client-%d.stderr" % time.monotonic_ns()), "w+")
        process = subprocess.Popen([exe or ARGS.exe], cwd=self.folder, env=env or self.env,
                                   stdout=subprocess.DEVNULL, stderr=stderr)

        def end():
            if process.poll() is None:
                process.kill()
                process.wait(10)
            stderr.close()
        self.addCleanup(end)
        process.stderr_file = stderr
        return process

    def stderr_of(self, process):
        process.stderr_file.flush()
        process.stderr_file.seek(0)
        return process.stderr_file.read()

    def web_process(self, client, other_than=()):
        found = wait_for(lambda: [p for p in web_processes(client.pid) if p not in other_than], 15)
        self.assertTrue(found, "no web process started")
        return found[0]

    def assert_page_colour_shown(self):
        window = find_window(TITLE)
        self.assertIsNotNone(window)
        x, y, width, height = geometry(window)
        # A point well inside the pane, whatever the frame's caption and border take.
        centre_left = (x + 120, y + height - 120)
        shown = wait_for(lambda: pixels(*centre_left, 1, 1) == [PAGE_COLOUR], 20, 0.25)
        self.assertTrue(shown, "the pane shows %s, not the page" % pixels(*centre_left, 1, 1))


class DrawingModeTest(RenderingCase):
    def test_without_a_gpu_compositing_and_gdk_gl_are_off_unless_the_player_says_otherwise(self):
        self.portal()
        # (the player's variables, what the web process gets, whether it composites; None: not looked at)
        cases = (({}, {"WEBKIT_DISABLE_COMPOSITING_MODE": "1", "GDK_GL": "disable"}, False),
                 ({"WEBKIT_FORCE_COMPOSITING_MODE": "1"},
                  {"WEBKIT_DISABLE_COMPOSITING_MODE": None, "GDK_GL": None}, True),
                 ({"WEBKIT_DISABLE_COMPOSITING_MODE": "0"},
                  {"WEBKIT_DISABLE_COMPOSITING_MODE": "0", "GDK_GL": "disable"}, None),
                 ({"GDK_GL": "always"}, {"WEBKIT_DISABLE_COMPOSITING_MODE": "1", "GDK_GL": "always"}, None))
        for player, expected, composites in cases:
            with self.subTest(player=player):
                client = self.start(env=dict(self.env, **player))
                environment = environment_of(self.web_process(client))
                self.assertEqual({name: environment.get(name) for name in expected}, expected)
                self.assert_page_colour_shown()
                if composites is not None:
                    self.assertEqual(compositing_threads(self.web_process(client)) != [], composites)
                client.kill()
                client.wait(10)

    def test_a_machine_with_a_gpu_keeps_the_defaults(self):
        self.portal()
        client = self.start(ARGS.device_folder_exe, self.gpu_machine())
        web = self.web_process(client)
        environment = environment_of(web)
        self.assertNotIn("WEBKIT_DISABLE_COMPOSITING_MODE", environment)
        self.assertNotIn("GDK_GL", environment)
        self.assert_page_colour_shown()
        self.assertNotEqual(compositing_threads(web), [])


class WebGlTest(RenderingCase):
    def test_a_webgl_page_renders_and_animates_in_the_pane(self):
        portal = self.portal("--page", "webgl", "--frame-seconds", "2")
        self.start()
        # The body is black: the page colour can only come from WebGL's clear.
        self.assert_page_colour_shown()
        frames = wait_for(lambda: portal.requests("/pinefort/beacon/frames"), 20)
        self.assertTrue(frames, "the page counted no frames")
        count = int(frames[0].split("count=")[1].split("&")[0])
        self.assertGreater(count, 10, frames[0])
        self.assertEqual(portal.requests("/pinefort/beacon/webgl-missing"), [])


class FirstPaintTest(RenderingCase):
    def kill_before_first_paint(self, env):
        """Starts the client on a portal that holds back its first page, and kills the web
        process while the page is awaited. Returns the client and the killed process's id."""
        portal = self.portal("--delay-first-page", "4")
        client = self.start(ARGS.device_folder_exe, env)
        web = self.web_process(client)
        self.assertTrue(wait_for(lambda: portal.loads() >= 1, 10), "the page was not asked for")
        self.assertEqual(portal.requests("/pinefort/beacon/first-paint"), [])
        os.kill(web, signal.SIGKILL)
        return portal, client, web

    def test_a_web_process_killed_before_the_first_paint_is_retried_once_without_compositing(self):
        env = self.gpu_machine()
        portal, client, killed = self.kill_before_first_paint(env)
        web = self.web_process(client, other_than=[killed])
        self.assert_page_colour_shown()
        self.assertEqual(compositing_threads(web), [], "the retry still composites")
        self.assertEqual(self.stderr_of(client).count(RETRY_NOTE), 1)
        self.assertEqual(portal.loads(), 2)
        with open(self.memory, encoding="ascii") as memory:
            self.assertTrue(memory.read().startswith(MEMORY))
        self.assertEqual([name for name in os.listdir(os.path.dirname(self.memory)) if "rendering" in name],
                         ["rendering"], "a temporary file was left")
        client.kill()
        client.wait(10)

        # The next start remembers: compositing off from the start.
        client = self.start(ARGS.device_folder_exe, env)
        web = self.web_process(client)
        self.assertEqual(environment_of(web).get("WEBKIT_DISABLE_COMPOSITING_MODE"), "1")
        self.assertNotIn("GDK_GL", environment_of(web))
        self.assert_page_colour_shown()
        self.assertEqual(compositing_threads(web), [])

    def test_a_damaged_or_outdated_memory_is_ignored_and_rewritten(self):
        env = self.gpu_machine()
        os.makedirs(os.path.dirname(self.memory))
        for text in (b"format=1\ncompositing=o", b"\xff\x00garbage", (MEMORY + "1.0.0\n").encode()):
            with self.subTest(text=text):
                with open(self.memory, "wb") as memory:
                    memory.write(text)
                client = self.start(ARGS.device_folder_exe, env)
                environment = environment_of(self.web_process(client))
                self.assertNotIn("WEBKIT_DISABLE_COMPOSITING_MODE", environment)
                client.kill()
                client.wait(10)
        portal, client, killed = self.kill_before_first_paint(env)
        self.web_process(client, other_than=[killed])
        self.assert_page_colour_shown()
        with open(self.memory, encoding="ascii") as memory:
            text = memory.read()
        self.assertTrue(text.startswith(MEMORY) and not text.endswith("1.0.0\n"), text)

    def test_the_players_compositing_choice_is_not_switched_after_a_death(self):
        env = dict(self.gpu_machine(), WEBKIT_FORCE_COMPOSITING_MODE="1")
        portal, client, killed = self.kill_before_first_paint(env)
        time.sleep(3)
        self.assertNotIn(RETRY_NOTE, self.stderr_of(client))
        self.assertFalse(os.path.exists(self.memory))
        self.assertEqual(portal.loads(), 1)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    for option in ("--exe", "--device-folder-exe", "--portal"):
        parser.add_argument(option, required=True)
    parser.add_argument("--port", type=int, required=True)
    ARGS = parser.parse_args()
    reason = why_skipped(("xdotool", "xwininfo", "import"))
    if reason:
        print(reason + ": skipped")
        return 77
    suite = unittest.TestSuite()
    for case in (DrawingModeTest, WebGlTest, FirstPaintTest):
        suite.addTests(unittest.defaultTestLoader.loadTestsFromTestCase(case))
    return 0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
