#!/usr/bin/env python3
"""The keys and places that belong to the page's own user interface, with the
real client under an X server of its own that openbox manages.

Each test serves a small page of its own at the client's start address
through the stand-in portal (--page); the page tells the request log what it
saw by requesting /pinefort/note/<what>. The X server is private so that the
font DPI set with xrdb and the window manager's answers touch no other test.
Exit status 77 (skipped) when a tool is missing.

    page_ui_test.py --exe PINEFORT --portal serve_portal.py --port N
"""

import argparse
import base64
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import native_client_test as client_test  # noqa: E402
from native_client_test import OUTER, PANE, PAGE_COLOUR, TITLE, ClientCase, Portal  # noqa: E402
from xdisplay import find_window, geometry, pixels, run, wait_for  # noqa: E402

NOTE = "function note(what) { return fetch('/pinefort/note/' + what, {cache: 'no-store'}); }"


def page(body, script=""):
    return ('<!DOCTYPE html><html><head><meta charset="utf-8"></head>'
            '<body style="margin: 0; background: #@PAGE_COLOUR@">%s<script>%s\n%s</script></body></html>'
            % (body, NOTE, script))


# alert, confirm and prompt one after the other; each is noted before it is
# shown and its answer after.
DIALOGS_PAGE = page("", """
setTimeout(function () {
  note('alert').then(function () { alert('松果'); return note('alert-answered'); })
    .then(function () { return note('confirm'); })
    .then(function () { return note('confirm-' + confirm('确定?')); })
    .then(function () { return note('prompt'); })
    .then(function () { return note('prompt-' + prompt('名字?', 'x')); });
}, 300);""")

# A click on the page lets it ask before it is left (engines ask only after
# the player has done something on the page).
BEFORE_UNLOAD_PAGE = page("", """
document.addEventListener('click', function () {
  window.onbeforeunload = function (e) { e.preventDefault(); return e.returnValue = '离开?'; };
  note('armed');
});""")

SIGN_IN_PAGE = page("", "setTimeout(function () { location.href = '/pinefort/sign-in/'; }, 300);")

COMPOSITION_PAGE = page('<input id="name" autofocus>', """
var field = document.getElementById('name');
field.addEventListener('compositionstart', function () { note('composition-start'); });
field.addEventListener('compositionend', function (e) {
  note('composition-end?data=' + encodeURIComponent(e.data) + '&value=' + encodeURIComponent(field.value));
});
window.addEventListener('load', function () { field.focus(); note('ready'); });""")

# A small element that asks for fullscreen when clicked and leaves it on the
# next click, noting its size each time.
FULLSCREEN_PAGE = page('<div id="game" style="width: 100px; height: 80px; background: #10A040"></div>', """
var game = document.getElementById('game');
game.addEventListener('click', function () {
  if (document.fullscreenElement) document.exitFullscreen(); else game.requestFullscreen();
});
document.addEventListener('fullscreenchange', function () {
  var box = game.getBoundingClientRect();
  note((document.fullscreenElement ? 'fullscreen' : 'windowed') + '?size=' + box.width + 'x' + box.height);
});""")


class PageUiTest(ClientCase):
    start_portal = False

    def serve(self, html):
        path = os.path.join(self.folder, "page.html")
        with open(path, "w", encoding="utf-8") as out:
            out.write(html)
        self.portal = Portal(self.folder, path)
        self.addCleanup(self.portal.stop)

    def start_window(self, env=None):
        client = self.start(env=dict(os.environ, **env) if env else None)
        window = find_window(TITLE)
        self.assertIsNotNone(window, "no window titled %s" % TITLE)
        self.focus(window)
        return client, window

    def wait_for_note(self, note, timeout=10):
        self.assertTrue(wait_for(lambda: note in self.portal.notes(), timeout),
                        "the page never noted %s; it noted %s" % (note, self.portal.notes()))

    def wait_for_dialog(self, window, shown=True):
        """Waits until WebKit's dialog is up (or gone): it dims the page behind it."""
        x, y = geometry(window)[:2]
        page = [int(PAGE_COLOUR[i:i + 2], 16) for i in (0, 2, 4)]

        def dimmed():
            seen = pixels(x + 100, y + 300, 1, 1)[0]
            return all(int(seen[i:i + 2], 16) < 0.7 * page[i // 2] for i in (0, 2, 4)) and seen != "000000"
        self.assertTrue(wait_for(lambda: dimmed() == shown, 10, 0.2),
                        "no page dialog showed" if shown else "the page dialog stayed")

    def wait_for_sign_in(self, window):
        self.assertTrue(wait_for(lambda: any(line[2:4] == ["/pinefort/sign-in/", "401"]
                                             for line in self.portal.requests()), 10), "no sign-in asked")
        self.wait_for_dialog(window)

    def assert_open(self, client, window):
        self.assertIsNone(client.process.poll(), client.stderr_text())
        self.assertEqual(find_window(TITLE, 1), window)

    def assert_escape_closes(self, client):
        self.keys("Escape")
        self.assert_ends(client, 0)

    def signed_in_with(self):
        return [line[-1] for line in self.portal.requests()
                if line[2] == "/pinefort/sign-in/" and line[-1].startswith("Authorization: ")]

    def test_escape_answers_each_page_dialog_as_its_cancel_and_then_closes_the_window(self):
        self.serve(DIALOGS_PAGE)
        client, window = self.start_window()
        client.note_helpers()
        for shown, answer in (("alert", "alert-answered"), ("confirm", "confirm-false"), ("prompt", "prompt-null")):
            self.wait_for_note(shown)
            self.wait_for_dialog(window)
            self.keys("Escape")
            self.wait_for_note(answer)
            self.assert_open(client, window)
        self.assert_escape_closes(client)

    def test_escape_on_the_before_unload_question_stays_on_the_page(self):
        self.serve(BEFORE_UNLOAD_PAGE)
        client, window = self.start_window()
        origin = self.client_origin(window)
        self.click_page(origin)
        self.wait_for_note("armed")
        self.click_button(origin)  # 刷新: the page asks first
        self.wait_for_dialog(window)
        self.keys("Escape")
        self.assert_loads_stay(1)
        self.assert_open(client, window)
        client.note_helpers()
        self.assert_escape_closes(client)

    def test_tab_and_shift_tab_move_between_the_fields_of_the_sign_in_dialog(self):
        self.serve(SIGN_IN_PAGE)
        client, window = self.start_window()
        self.wait_for_sign_in(window)
        # The user name field has the focus; what is typed there is replaced
        # after Shift+Tab comes back to it (a field reached by keys is selected).
        run("xdotool", "type", "x")
        self.keys("Tab")
        run("xdotool", "type", "secret")
        self.keys("shift+Tab")
        run("xdotool", "type", "player")
        self.keys("Return")
        expected = "Authorization: Basic " + base64.b64encode(b"player:secret").decode()
        self.assertTrue(wait_for(lambda: self.signed_in_with(), 10), "the dialog sent nothing")
        self.assertEqual(self.signed_in_with(), [expected])
        self.assert_open(client, window)

    def test_shift_tab_from_the_first_field_of_the_sign_in_dialog_stays_inside_it(self):
        # From the first field Shift+Tab goes round to the dialog's last
        # field, its sign-in button (usable once a user name is given), which
        # Space presses; had the focus left the dialog for 刷新, Space would
        # reload the page.
        self.serve(SIGN_IN_PAGE)
        client, window = self.start_window()
        self.wait_for_sign_in(window)
        run("xdotool", "type", "player")
        self.keys("shift+Tab", "space")
        self.assertTrue(wait_for(lambda: self.signed_in_with(), 10), "the dialog's last field is not its button")
        self.assertEqual(self.signed_in_with(), ["Authorization: Basic " + base64.b64encode(b"player:").decode()])
        self.assertEqual(len(self.portal.page_requests()), 1)

    def test_escape_cancels_the_sign_in_dialog_and_a_second_escape_closes_the_window(self):
        self.serve(SIGN_IN_PAGE)
        client, window = self.start_window()
        client.note_helpers()
        self.wait_for_sign_in(window)
        self.keys("Escape")
        self.wait_for_dialog(window, shown=False)
        self.assert_open(client, window)
        self.assertEqual(self.signed_in_with(), [])
        self.assert_escape_closes(client)

    def test_escape_during_a_composition_cancels_it_and_a_second_escape_closes_the_window(self):
        self.serve(COMPOSITION_PAGE)
        client, window = self.start_window({"GTK_IM_MODULE": "gtk-im-context-simple"})
        client.note_helpers()
        self.wait_for_note("ready")
        self.keys("ctrl+shift+u", "4", "e", "2", "d")  # composing U+4E2D, not yet committed
        self.wait_for_note("composition-start")
        self.keys("Escape")
        self.wait_for_note("composition-end?data=&value=")  # cancelled: nothing went into the field
        self.assert_open(client, window)
        self.assert_escape_closes(client)

    def test_enter_and_keypad_enter_on_the_button_do_nothing_and_space_presses_it(self):
        self.serve(page(""))
        client, window = self.start_window()
        origin = self.client_origin(window)
        self.assertTrue(self.wait_for_loads(1))
        self.click_button(origin)  # the button has the focus now
        self.assertTrue(self.wait_for_loads(2))
        self.keys("Return", "KP_Enter")
        self.assert_loads_stay(2)
        self.keys("space")
        self.assertTrue(self.wait_for_loads(3), "Space did not press the button")
        self.assert_loads_stay(3)

    def test_a_fullscreen_request_fills_the_pane_and_leaves_the_window_as_it_is(self):
        self.serve(FULLSCREEN_PAGE)
        client, window = self.start_window()
        origin = self.client_origin(window)
        placed = geometry(window)
        self.click(origin[0] + PANE[0] + 20, origin[1] + PANE[1] + 20)
        self.wait_for_note("fullscreen?size=%dx%d" % PANE[2:])
        time.sleep(1)  # the window manager would have answered by now
        self.assertEqual(geometry(window), placed)
        self.assertNotIn("_NET_WM_STATE_FULLSCREEN", run("xprop", "-id", window, "_NET_WM_STATE").stdout)
        self.click(origin[0] + PANE[0] + 20, origin[1] + PANE[1] + 20)
        self.wait_for_note("windowed?size=100x80")
        self.assertEqual(geometry(window), placed)
        self.assert_open(client, window)

    def frame_as_seen(self, env=None):
        """The window's size, where its client area starts inside it, and its frame's bottom row."""
        client, window = self.start_window(env)
        x, y, width, height = geometry(window)
        ox, oy = self.client_origin(window)
        bottom = pixels(x, y + height - 2, width, 1)
        inside = pixels(ox + PANE[0] + 5, oy + PANE[1] + PANE[3] - 5, 1, 1)
        client.kill()
        return (width, height), (ox - x, oy - y), bottom, inside

    def test_the_frame_is_in_pixels_at_any_font_dpi(self):
        self.serve(page(""))
        size, offset, bottom, inside = self.frame_as_seen()
        self.assertEqual(size, OUTER)
        self.assertEqual(inside, [PAGE_COLOUR])
        for name, env in (("Xft.dpi: 144", None), ("GDK_DPI_SCALE=1.25", {"GDK_DPI_SCALE": "1.25"})):
            with self.subTest(name):
                if env is None:
                    subprocess.run(["xrdb", "-merge"], input=name + "\n", text=True, timeout=20, check=True)
                try:
                    self.assertEqual(self.frame_as_seen(env), (size, offset, bottom, inside))
                finally:
                    if env is None:
                        run("xrdb", "-remove")


class PrivateDisplay:
    """Xvfb with openbox, both ended by stop()."""

    def __init__(self):
        self.server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.display = ":" + self.server.stdout.readline().strip()
        env = dict(os.environ, DISPLAY=self.display)
        self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        managed = lambda: "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", env=env).stdout
        if not wait_for(managed, 10):
            self.stop()
            raise RuntimeError("openbox did not start")

    def stop(self):
        for process in (self.manager, self.server):
            if process.poll() is None:
                process.terminate()
                process.wait(10)


def main():
    parser = argparse.ArgumentParser()
    for option in ("--exe", "--portal"):
        parser.add_argument(option, required=True)
    parser.add_argument("--port", type=int, required=True)
    client_test.ARGS = parser.parse_args()
    # A display of its own: the one in DISPLAY is not needed.
    tools = ("xdotool", "xwininfo", "xprop", "xrdb", "import", "Xvfb", "openbox")
    reason = client_test.why_skipped(tools, display=False)
    if reason:
        print(reason + ": skipped")
        return 77
    display = PrivateDisplay()
    try:
        os.environ["DISPLAY"] = display.display
        suite = unittest.defaultTestLoader.loadTestsFromTestCase(PageUiTest)
        return 0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1
    finally:
        display.stop()


if __name__ == "__main__":
    sys.exit(main())
