#!/usr/bin/env python3
"""What the native client's pane does around the game page, tried for real.

The real executable on a display of the tests' own (Xvfb, started when DISPLAY
shows that displays can be used) with openbox as the window manager, the
stand-in portal serving one of the pages in pages/ in place of the game's, and
the portal's request log (with each request's Cookie header)
as the record of what the client asked for. Each test gives the client a home
folder of its own (HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_CONFIG_HOME and a
download folder), so site data and downloads are looked at as real files.
Exit status 77 (skipped) when there is no display or a tool is missing.

    pane_test.py --group data|windows|downloads|hold|failures --exe PINEFORT --portal serve_portal.py --port N
"""

import argparse
import os
import signal
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import native_client_test as base  # noqa: E402
from native_client_test import BUTTON, PAGE_COLOUR, PANE, TITLE, ClientCase  # noqa: E402
from xdisplay import alive, find_window, geometry, pixels, run, wait_for  # noqa: E402

PAGES = os.path.join(HERE, "pages")
SAVE_TITLE = "保存文件"
NEWS_TITLE = "News"


class Portal(base.Portal):
    """The stand-in portal serving a page of the tests' own at /pinefort/."""

    def __init__(self, folder, page):
        self.log = os.path.join(folder, "portal.log")
        ready = os.path.join(folder, "portal.ready")
        for old in (self.log, ready):  # each portal's log starts empty
            if os.path.exists(old):
                os.unlink(old)
        command = [sys.executable, base.ARGS.portal, "--port", str(base.ARGS.port), "--log", self.log,
                   "--ready-file", ready, "--page-colour", PAGE_COLOUR]
        if page:
            command += ["--page", os.path.join(PAGES, page)]
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if not wait_for(lambda: os.path.exists(ready) or self.process.poll() is not None, 10):
            raise RuntimeError("the portal did not start")
        if self.process.poll() is not None:
            raise RuntimeError("the portal failed: %s" % self.process.stderr.read().decode())

    def wait_for_request(self, prefix, count=1, timeout=15):
        return wait_for(lambda: len(self.requests(prefix)) >= count, timeout)

    @staticmethod
    def cookies(row):
        return next((field[len("Cookie: "):] for field in row if field.startswith("Cookie: ")), "")


def news_windows():
    return run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % NEWS_TITLE).stdout.split()


def visible_windows():
    return run("xdotool", "search", "--onlyvisible", "--name", ".*").stdout.split()


class PaneCase(ClientCase):
    """A client with a home of its own, serving `page`."""

    page = None
    start_portal = False

    def setUp(self):
        super().setUp()
        self.home = os.path.join(self.folder, "home")
        self.downloads = os.path.join(self.home, "Downloads")
        os.makedirs(self.downloads)
        config = os.path.join(self.home, ".config")
        os.makedirs(config)
        with open(os.path.join(config, "user-dirs.dirs"), "w") as dirs:
            dirs.write('XDG_DOWNLOAD_DIR="$HOME/Downloads"\n')
        self.env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=config,
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(self.home, ".cache"))
        self.start_the_portal()

    def start_the_portal(self, page=None):
        self.portal = Portal(self.folder, page or self.page)
        self.addCleanup(self.portal.stop)

    def launch(self):
        client = self.start(env=self.env)
        window = find_window(TITLE)
        self.assertIsNotNone(window, "no window titled %s" % TITLE)
        client.note_helpers()
        return client, window

    def close_with_escape(self, client, window, origin):
        self.focus(window)
        self.click(origin[0] + PANE[0] + PANE[2] - 20, origin[1] + PANE[1] + PANE[3] - 20)
        started = time.monotonic()
        run("xdotool", "key", "Escape")
        return self.assert_quick_end(client, started)

    def assert_quick_end(self, client, started):
        """Status 0, and a second later no helper process of the engine's left."""
        status = client.wait(10)
        took = time.monotonic() - started
        self.assertEqual(status, 0, client.stderr_text())
        print("  ended %.2f s after the close" % took, file=sys.stderr)
        time.sleep(1)
        self.assertEqual([p for p in client.helpers if alive(p)], [], "WebKit processes outlived the program")
        return took

    def pane_colour(self, origin):
        return pixels(origin[0] + PANE[0] + PANE[2] // 2, origin[1] + PANE[1] + 10, 1, 1)[0]

    def skin_background(self, origin):
        """The client area's own colour, beside the refresh button."""
        return pixels(origin[0] + BUTTON[0] + BUTTON[2] + 40, origin[1] + BUTTON[1] + 4, 1, 1)[0]


class SiteDataTest(PaneCase):
    def test_a_lasting_cookie_is_sent_after_a_restart_and_a_session_cookie_is_not(self):
        self.portal.stop()
        self.start_the_portal("login.html")
        client, window = self.launch()
        origin = self.client_origin(window)
        self.assertTrue(self.portal.wait_for_request("/pinefort/note?logged-in"))
        self.close_with_escape(client, window, origin)
        self.assertTrue(os.path.exists(os.path.join(self.env["XDG_DATA_HOME"], "pinefort", "cookies.sqlite")))

        client, window = self.launch()
        self.assertTrue(self.portal.wait_for_request("/pinefort/note?logged-in", 2))
        second_start = self.portal.page_requests()[1]
        self.assertIn("pf_login=yes", Portal.cookies(second_start))
        self.assertNotIn("pf_session", Portal.cookies(second_start))
        client.kill()

    def test_local_storage_written_just_before_escape_is_there_after_a_restart(self):
        self.portal.stop()
        self.start_the_portal("storage.html")
        previous, kept = "none", 0
        tries = 20
        for attempt in range(tries):
            client, window = self.launch()
            self.assertTrue(self.portal.wait_for_request("/pinefort/note?wrote=", attempt + 1), "run %d" % attempt)
            seen = self.portal.requests("/pinefort/note?seen=")[attempt][2].split("=", 1)[1]
            wrote = self.portal.requests("/pinefort/note?wrote=")[attempt][2].split("=", 1)[1]
            kept += seen == previous
            previous = wrote
            self.focus(window)
            started = time.monotonic()
            run("xdotool", "key", "Escape")
            self.assert_quick_end(client, started)
        print("  local storage kept in %d of %d restarts" % (kept, tries), file=sys.stderr)
        self.assertEqual(kept, tries)


class NewWindowsTest(PaneCase):
    page = "windows.html"

    def test_window_open_a_blank_target_and_the_menu_open_windows_that_share_the_login(self):
        client, window = self.launch()
        origin = self.client_origin(window)
        self.assertTrue(self.portal.wait_for_request("/pinefort/note?logged-in"))
        left = (origin[0] + PANE[0] + 100, origin[1] + PANE[1] + 300)
        right = (origin[0] + PANE[0] + PANE[2] - 100, origin[1] + PANE[1] + 300)
        # (how, where, the news request it makes, its number, the News windows open after it)
        cases = (("window.open", left, "open", 1, 1), ("target=_blank", right, "blank", 1, 1),
                 ("Open Link in New Window", right, "blank", 2, 2))
        for how, (x, y), by, count, windows in cases:
            with self.subTest(how):
                if how == "Open Link in New Window":
                    run("xdotool", "windowactivate", "--sync", window)  # above the News window
                    time.sleep(0.5)
                    run("xdotool", "mousemove", str(x), str(y), "click", "3")
                    time.sleep(1)
                    # The menu opens at the pointer; its second item, a line below the first.
                    self.click(x + 60, y + 40)
                else:
                    self.click(x, y)
                prefix = "/pinefort/news?by=" + by
                self.assertTrue(self.portal.wait_for_request(prefix, count), "no request from " + how)
                self.assertIn("pf_login=yes", Portal.cookies(self.portal.requests(prefix)[count - 1]))
                self.assertTrue(wait_for(lambda: len(news_windows()) == windows, 10), news_windows())
                news = news_windows()[-1]
                hints = run("xprop", "-id", news, "WM_NORMAL_HINTS").stdout
                self.assertNotIn("maximum size", hints)  # an ordinary resizable window
                self.assertIn("_NET_WM_ICON(CARDINAL)", run("xprop", "-id", news, "_NET_WM_ICON").stdout)
                if by == "open":
                    self.assertTrue(self.portal.wait_for_request("/pinefort/note?open-returned=true"))
                    # The first news page is this one's: it has its opener.
                    self.assertTrue(self.portal.wait_for_request("/pinefort/note?news-opener="))
                    self.assertEqual(self.portal.requests("/pinefort/note?news-opener=")[0][2],
                                     "/pinefort/note?news-opener=true")
                    # The opener closes it with close(): gone, and the game plays on.
                    self.assertTrue(wait_for(lambda: news_windows() == [], 10), "close() left it")
                else:
                    self.focus(news)
                    run("xdotool", "key", "Escape")  # a browser's keys: Esc closes nothing here
                    time.sleep(0.5)
                    self.assertIn(news, news_windows())
                self.assertIsNone(client.process.poll())
                self.assertEqual(find_window(TITLE, 1), window)
        # Closing the main window ends the program and every window it opened.
        self.assertEqual(len(news_windows()), 2)
        self.close_with_escape(client, window, origin)
        self.assertEqual(news_windows(), [])


class DownloadsTest(PaneCase):
    page = "download.html"

    def chooser(self):
        dialog = find_window(SAVE_TITLE, 15)
        self.assertIsNotNone(dialog, "the download did not ask")
        self.focus(dialog)
        time.sleep(0.5)
        return dialog

    def folder_listing(self):
        return sorted(os.listdir(self.downloads))

    def test_a_download_asks_and_cancelling_saves_nothing(self):
        client, window = self.launch()
        self.chooser()
        run("xdotool", "key", "Escape")
        self.assertTrue(wait_for(lambda: find_window(SAVE_TITLE, 0) is None, 5))
        time.sleep(1)
        self.assertEqual(self.folder_listing(), [])
        self.assertIsNone(client.process.poll())

    def test_closing_the_game_with_the_dialog_up_cancels_the_download_and_ends_cleanly(self):
        client, window = self.launch()
        origin = self.client_origin(window)
        dialog = self.chooser()
        x, y, width, height = geometry(window)
        run("xdotool", "windowmove", "--sync", dialog, str(x), str(y + height + 40))  # off the close box
        time.sleep(0.5)
        started = time.monotonic()
        self.click(x + width - 24, y + (origin[1] - y) // 2)
        self.assert_quick_end(client, started)
        self.assertIsNone(find_window(SAVE_TITLE, 0))
        self.assertEqual(self.folder_listing(), [])  # no part file either
        self.assertNotIn("CRITICAL", client.stderr_text())

    def test_an_existing_file_is_replaced_only_after_the_question(self):
        players = os.path.join(self.downloads, "save.dat")
        original = b"the player's own save\x00\xff" * 100
        with open(players, "wb") as own:
            own.write(original)
        client, window = self.launch()
        origin = self.client_origin(window)
        self.chooser()
        shown = visible_windows()
        run("xdotool", "key", "Return")  # save.dat, offered by the server, exists
        self.assertTrue(wait_for(lambda: len(visible_windows()) > len(shown), 5), "no overwrite question")
        run("xdotool", "key", "Escape")  # the question: no
        time.sleep(0.5)
        self.assertIsNotNone(find_window(SAVE_TITLE, 0), "the save dialog went with the question")
        run("xdotool", "key", "Escape")  # and the save dialog: cancelled
        self.assertTrue(wait_for(lambda: find_window(SAVE_TITLE, 0) is None, 5))
        time.sleep(1)
        with open(players, "rb") as own:
            self.assertEqual(own.read(), original)
        self.assertEqual(self.folder_listing(), ["save.dat"])

        self.click_button(origin)  # the page loads again and downloads again
        self.chooser()
        run("xdotool", "key", "Return")
        self.assertTrue(wait_for(lambda: len(visible_windows()) > len(shown), 5), "no overwrite question")
        run("xdotool", "key", "alt+r")  # Replace
        expected = b"pinefort download save.dat\n"
        self.assertTrue(wait_for(lambda: open(players, "rb").read() == expected, 10), "not replaced")
        self.assertEqual(self.folder_listing(), ["save.dat"])
        client.kill()

    def test_a_chosen_download_arrives_whole_under_its_name(self):
        client, window = self.launch()
        self.chooser()
        run("xdotool", "key", "Return")
        saved = os.path.join(self.downloads, "save.dat")
        self.assertTrue(wait_for(lambda: os.path.exists(saved), 10), self.folder_listing())
        with open(saved, "rb") as got:
            self.assertEqual(got.read(), b"pinefort download save.dat\n")
        self.assertEqual(self.folder_listing(), ["save.dat"])  # no part file left behind
        client.kill()


class HoldTest(PaneCase):
    def test_print_in_a_loop_or_a_page_dialog_holds_neither_escape_nor_the_close_box(self):
        for page, note, how in (("print_loop.html", "printing", "escape"), ("print_loop.html", "printing", "close box"),
                                ("print_loop.html", "printing", "alt+F4"), ("alert.html", "alerting", "close box")):
            with self.subTest(page=page, how=how):
                self.portal.stop()
                self.start_the_portal(page)
                client, window = self.launch()
                origin = self.client_origin(window)
                self.assertTrue(self.portal.wait_for_request("/pinefort/note?" + note))
                time.sleep(1)
                if how == "escape":
                    self.close_with_escape(client, window, origin)
                elif how == "alt+F4":  # the window manager's close
                    self.focus(window)
                    started = time.monotonic()
                    run("xdotool", "key", "alt+F4")
                    self.assert_quick_end(client, started)
                else:
                    x, y, width, _ = geometry(window)
                    started = time.monotonic()
                    self.click(x + width - 24, y + (origin[1] - y) // 2)
                    self.assert_quick_end(client, started)

    def test_refresh_brings_back_a_page_stuck_in_a_loop(self):
        self.portal.stop()
        self.start_the_portal("stuck.html")
        client, window = self.launch()
        origin = self.client_origin(window)
        self.assertTrue(self.portal.wait_for_request("/pinefort/note?stuck"))
        time.sleep(0.5)
        self.click_button(origin)
        self.assertTrue(self.wait_for_loads(2, 15), "刷新 did not load the page again")
        self.assertTrue(self.portal.wait_for_request("/pinefort/note?stuck", 2))
        self.close_with_escape(client, window, origin)


class FailuresTest(PaneCase):
    def test_a_killed_web_process_shows_our_page_and_refresh_brings_the_game_back(self):
        client, window = self.launch()
        origin = self.client_origin(window)
        background = self.skin_background(origin)
        self.assertNotEqual(background, PAGE_COLOUR)
        web = [p for p in base.child_processes(client.pid) if "WebKitWebProces" in open("/proc/%d/comm" % p).read()]
        self.assertTrue(web, "no web process")
        for pid in web:
            os.kill(pid, signal.SIGKILL)
        self.assertTrue(wait_for(lambda: self.pane_colour(origin) == background, 10),
                        "the pane shows %s, not the skin's %s" % (self.pane_colour(origin), background))
        self.click_button(origin)
        self.assertTrue(self.wait_for_loads(2))
        self.assertTrue(wait_for(lambda: self.pane_colour(origin) == PAGE_COLOUR, 10), "the game did not come back")

    def test_a_failed_load_shows_our_page_and_refresh_loads_the_game(self):
        client, window = self.launch()
        origin = self.client_origin(window)
        background = self.skin_background(origin)
        client.kill()
        self.portal.stop()

        client, window = self.launch()
        self.assertTrue(wait_for(lambda: self.pane_colour(origin) == background, 10), "no page of our own")
        self.start_the_portal()
        self.click_button(origin)
        self.assertTrue(self.wait_for_loads(1), "刷新 did not load the game address")
        self.assertTrue(wait_for(lambda: self.pane_colour(origin) == PAGE_COLOUR, 10))


GROUPS = {"data": SiteDataTest, "windows": NewWindowsTest, "downloads": DownloadsTest, "hold": HoldTest,
          "failures": FailuresTest}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--group", choices=sorted(GROUPS), required=True)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--portal", required=True)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--only", help="run only the tests whose name has this in it")
    args = parser.parse_args()
    base.ARGS = args
    reason = base.why_skipped(("xdotool", "xwininfo", "xprop", "import", "openbox", "Xvfb"))
    if reason:
        print(reason + ": skipped")
        return 77
    # A display of the tests' own for the window manager: openbox leaves its
    # marks (the input focus, root properties) on a display when it ends, and
    # the tests without a window manager share the one in DISPLAY.
    server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    os.environ["DISPLAY"] = ":" + server.stdout.readline().strip()
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if not wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in run("xprop", "-root").stdout, 10):
            print("openbox did not start")
            return 1
        loader = unittest.TestLoader()
        if args.only:
            loader.testNamePatterns = ["*%s*" % args.only]
        suite = loader.loadTestsFromTestCase(GROUPS[args.group])
        return 0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1
    finally:
        manager.terminate()
        manager.wait(10)
        server.terminate()
        server.wait(10)


if __name__ == "__main__":
    sys.exit(main())
