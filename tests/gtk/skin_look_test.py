#!/usr/bin/env python3
"""The skinned look of the real native window, read off the screen.

Starts the real executable under the display in DISPLAY with the stand-in
portal on the test port and compares screen pixels at known points of the
caption, the frame, the caption buttons and the refresh button with the
colours that skin 10 asks for there. Where a point shows a colour of the
skin's source (resources/skins/skin-10.skin) as it stands, or one laid over
with one of its ramps, the expected colour is worked out here from the
source's values: the outlines, the client background, the glyphs, the hot
and pressed caption buttons, the push-button outlines and faces. Points
under the procedural textures and the drawn images, which only the compiler
reads, take the colour that the shared painter gives (skin_expect, from the
compiled skin).
Also: dragging the
caption moves the window, the close button ends the program with status 0,
the minimise button asks the window manager to iconify the window.
Exit status 77 (skipped) when there is no display or a tool is missing.

    skin_look_test.py --group colours|caption --exe PINEFORT --expect SKIN_EXPECT --skin skin-10.skn
        --skin-source skin-10.skin
        --portal serve_portal.py --port N [--iconify-watch EXE]
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xdisplay import find_window, geometry, grab, run, wait_for  # noqa: E402

TITLE = "松果堡桌面版"
OUTER = (1027, 688)
# Skin 10 (border 5, caption 32, buttons 38 x 26 two apart, 3 from the top).
CLOSE = (984, 3, 1022, 29)
MINIMISE = (944, 3, 982, 29)
BUTTON = (13, 40, 80, 32)  # the refresh button: window place (client 8, 8 inside the frame) and size
AWAY = (1590, 1190)       # a screen point off the window

ARGS = None


def expected(queries):
    """What the shared painter gives skin 10 at these queries (see skin_expect)."""
    out = run(ARGS.expect, ARGS.skin, str(OUTER[0]), str(OUTER[1]), *queries)
    if out.returncode != 0:
        raise AssertionError("skin_expect failed: %s" % out.stderr)
    return out.stdout.split()


def read_source(path):
    """The [palette] colours, the [gradient ...] ramps and the parts that
    [image ...] sections dress, from a skin's text form."""
    palette, ramps, images, section = {}, {}, set(), None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line[0] in "#;":
                continue
            if line.startswith("["):
                section = line[1:-1].strip()
                if section.startswith("gradient "):
                    ramps[section[9:]] = []
                elif section.startswith("image "):
                    images.add(section[6:])
                continue
            key, value = (part.strip() for part in line.split("=", 1))
            if section == "palette":
                palette[key] = palette[value[1:]] if value.startswith("@") else int(value[1:], 16)
            elif section and section.startswith("gradient ") and key == "stop":
                at, colour, *alpha = value.split()
                a = int(int(alpha[0].rstrip("%")) * 2.55 + 0.5) if alpha else 255
                ramps[section[9:]].append(((int(at.rstrip("%")) * 255 + 50) // 100, a, int(colour[1:], 16)))
    return palette, ramps, images


def blend(dst, src, alpha):
    out = 0
    for shift in (16, 8, 0):
        d, c = (dst >> shift) & 0xFF, (src >> shift) & 0xFF
        out |= ((c * alpha + d * (255 - alpha) + 127) // 255) << shift
    return out


def ramp_at(stops, i, steps):
    """A ramp's (alpha, colour) at step i of steps, as skin files define ramps."""
    at = min(max(i, 0), steps - 1) * (255 * 256) // (steps - 1) if steps > 1 else 0
    k = 1
    while k < len(stops) - 1 and stops[k][0] * 256 < at:
        k += 1
    (pa, aa, ca), (pb, ab, cb) = stops[k - 1], stops[k]
    span = (pb - pa) * 256
    t = min(max((at - pa * 256) * 256 // span, 0), 256) if span > 0 else 256
    mix = lambda u, v: (u * (256 - t) + v * t + 128) // 256
    colour = 0
    for shift in (16, 8, 0):
        colour |= mix((ca >> shift) & 0xFF, (cb >> shift) & 0xFF) << shift
    return mix(aa, ab), colour


def shaded(base, ramp, i, steps):
    if not ramp:
        return base
    alpha, colour = ramp_at(ramp, i, steps)
    return blend(base, colour, alpha)


def from_source(state, name):
    """The colour at a frame point worked out from the skin's source, or None
    where a texture or an image lies over it."""
    palette, ramps, images = SOURCE
    active = state != "inactive"
    if name.startswith("caption outline"):
        return palette["border_active" if active else "border_inactive"]
    if name == "client background":
        return palette["client_background"]
    button = "close" if name.startswith("close") else "minimise" if name.startswith("minimise") else None
    if button and name.endswith("glyph"):
        lit = state in ("hot-" + button, "pressed-" + button)
        return palette["glyph_hot" if lit else "glyph_active" if active else "glyph_inactive"]
    if button and name.endswith("corner") and state in ("hot-" + button, "pressed-" + button):
        if images & {"caption_button", "caption_button_" + state.split("-")[0]}:
            return None
        fill = ("close_button_" if button == "close" else "caption_button_") + state.split("-")[0]
        rect = CLOSE if button == "close" else MINIMISE
        return shaded(palette[fill], ramps.get("caption_button"), FRAME_POINTS[name][1] - rect[1], rect[3] - rect[1])
    return None


def button_from_source(look, name):
    """The colour at a refresh-button point worked out from the skin's source,
    or None where an image lies over the face."""
    palette, ramps, images = SOURCE
    x, y = BUTTON_POINTS[name]
    if name.startswith("outline"):
        # A click gives the button the focus: its outline takes the default colour.
        return palette["button_border_default" if look == "pressed" else "button_border"]
    if images & {"push_button", "push_button_" + look}:
        return None
    face = {"normal": "button_face", "hot": "button_face_hot", "pressed": "button_face_pressed"}[look]
    return shaded(palette[face], ramps.get("push_button"), y, BUTTON[3])


SOURCE = None

# Window points, by part; each is checked in the caption states listed.
FRAME_POINTS = {
    "caption outline top": (500, 0),
    "caption outline left": (0, 16),
    "caption outline right": (1026, 16),
    "caption band": (600, 4),
    "caption band low": (700, 27),
    "left border": (2, 300),
    "right border": (1024, 400),
    "bottom border": (500, 686),
    "client background": (8, 100),
    "close button corner": (CLOSE[0] + 2, CLOSE[1] + 2),
    "close glyph": ((CLOSE[0] + CLOSE[2]) // 2, (CLOSE[1] + CLOSE[3]) // 2),
    "minimise button corner": (MINIMISE[0] + 2, MINIMISE[1] + 2),
    "minimise glyph": ((MINIMISE[0] + MINIMISE[2]) // 2, 20),
}
BUTTON_POINTS = {"outline": (0, 0), "outline bottom right": (79, 31), "face": (2, 16), "face right": (76, 4)}


class Client:
    """The portal and one run of the real client."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="pinefort-skin-")
        ready = os.path.join(self.folder, "ready")
        self.portal = subprocess.Popen([sys.executable, ARGS.portal, "--port", str(ARGS.port), "--ready-file", ready],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_for(lambda: os.path.exists(ready), 10):
            raise AssertionError("the portal did not start")
        run("xdotool", "mousemove", str(AWAY[0]), str(AWAY[1]))
        self.process = None
        try:
            self.process = subprocess.Popen([os.path.abspath(ARGS.exe)], cwd=self.folder,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except OSError:
            self.close()
            raise
        self.window = find_window(TITLE)
        if not self.window:
            self.close()
            raise AssertionError("no window titled %s" % TITLE)
        self.place = geometry(self.window)[:2]
        # With no window manager nothing activates the window; the caption
        # shows its active colours only once it has the input focus.
        run("xdotool", "windowfocus", "--sync", self.window)

    def screen(self, x, y):
        return (self.place[0] + x, self.place[1] + y)

    def move_to(self, x, y):
        run("xdotool", "mousemove", *map(str, self.screen(x, y)))

    def frame(self):
        return grab(self.place[0], self.place[1], OUTER[0], OUTER[1])

    def wait_colour(self, point, colour, timeout=5.0):
        """Waits until the window shows `colour` at `point`; returns the frame seen last."""
        seen = {}

        def shows():
            seen["frame"] = self.frame()
            return seen["frame"][point[1]][point[0]] == colour
        wait_for(shows, timeout, 0.2)
        return seen["frame"]

    def close(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait(10)
        self.portal.terminate()
        self.portal.wait(10)
        shutil.rmtree(self.folder, ignore_errors=True)


class Colours(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.client = Client()

    @classmethod
    def tearDownClass(cls):
        cls.client.close()

    def check_frame(self, state, names, frame):
        want = expected(["frame:%s:%d,%d" % ((state,) + FRAME_POINTS[n]) for n in names])
        want = ["%06X" % from_source(state, n) if from_source(state, n) is not None else w for n, w in zip(names, want)]
        got = [frame[FRAME_POINTS[n][1]][FRAME_POINTS[n][0]] for n in names]
        for name, w, g in zip(names, want, got):
            with self.subTest(state=state, point=name):
                self.assertEqual(g, w)

    @staticmethod
    def button_colours(look, names):
        """The source's colours, or the painter's where an image lies over the face."""
        own = [button_from_source(look, n) for n in names]
        painted = expected(["button:%dx%d:%s:%d,%d" % ((BUTTON[2], BUTTON[3], look) + BUTTON_POINTS[n]) for n in names])
        return ["%06X" % o if o is not None else p for o, p in zip(own, painted)]

    def check_button(self, look, frame):
        names = list(BUTTON_POINTS)
        want = self.button_colours(look, names)
        for name, w in zip(names, want):
            x, y = BUTTON_POINTS[name]
            with self.subTest(look=look, point=name):
                self.assertEqual(frame[BUTTON[1] + y][BUTTON[0] + x], w)

    def test_1_normal(self):
        c = self.client
        self.assertEqual(geometry(c.window)[2:], OUTER)
        want_close = expected(["frame:normal:%d,%d" % FRAME_POINTS["close button corner"]])[0]
        frame = c.wait_colour(FRAME_POINTS["close button corner"], want_close)
        self.check_frame("normal", list(FRAME_POINTS), frame)
        self.check_button("normal", frame)

    def test_2_hovered_caption_buttons(self):
        c = self.client
        for button, rect in (("close", CLOSE), ("minimise", MINIMISE)):
            # A pointer's way to the button, through the caption.
            c.move_to(600, 16)
            time.sleep(0.2)
            c.move_to(rect[0] + 6, rect[3] - 4)
            corner = FRAME_POINTS["%s button corner" % button]
            frame = c.wait_colour(corner, expected(["frame:hot-%s:%d,%d" % ((button,) + corner)])[0])
            self.check_frame("hot-" + button, ["%s button corner" % button, "%s glyph" % button,
                                               "caption band"], frame)
        # Leaving the caption for the client area clears the hover.
        c.move_to(500, 300)
        corner = FRAME_POINTS["minimise button corner"]
        frame = c.wait_colour(corner, expected(["frame:normal:%d,%d" % corner])[0])
        self.check_frame("normal", ["minimise button corner", "close button corner"], frame)

    def test_3_pressed_close_released_outside_does_not_close(self):
        c = self.client
        c.move_to(CLOSE[0] + 6, CLOSE[3] - 4)
        run("xdotool", "mousedown", "1")
        corner = FRAME_POINTS["close button corner"]
        frame = c.wait_colour(corner, expected(["frame:pressed-close:%d,%d" % corner])[0])
        self.check_frame("pressed-close", ["close button corner", "close glyph"], frame)
        c.move_to(600, 16)
        frame = c.wait_colour(corner, expected(["frame:normal:%d,%d" % corner])[0])
        self.check_frame("normal", ["close button corner"], frame)
        run("xdotool", "mouseup", "1")
        time.sleep(0.5)
        self.assertIsNone(c.process.poll())

    def test_4_refresh_button_face(self):
        c = self.client
        c.move_to(BUTTON[0] + 60, BUTTON[1] + 24)
        frame = c.wait_colour((BUTTON[0] + 2, BUTTON[1] + 16), self.button_colours("hot", ["face"])[0])
        self.check_button("hot", frame)
        run("xdotool", "mousedown", "1")
        frame = c.wait_colour((BUTTON[0] + 2, BUTTON[1] + 16), self.button_colours("pressed", ["face"])[0])
        self.check_button("pressed", frame)
        run("xdotool", "mouseup", "1")
        c.move_to(500, 300)


class Caption(unittest.TestCase):
    def test_drag_moves_the_window_and_close_ends_with_status_0(self):
        c = Client()
        try:
            x0, y0 = geometry(c.window)[:2]
            c.move_to(400, 16)
            run("xdotool", "mousedown", "1")
            for step in range(1, 7):
                run("xdotool", "mousemove", str(x0 + 400 + 10 * step), str(y0 + 16 + 7 * step))
                time.sleep(0.05)
            run("xdotool", "mouseup", "1")
            moved = wait_for(lambda: geometry(c.window)[:2] == (x0 + 60, y0 + 42), 5)
            self.assertTrue(moved, "window at %s, expected %s" % (geometry(c.window)[:2], (x0 + 60, y0 + 42)))
            # Dragging the client area moves nothing.
            c.place = geometry(c.window)[:2]
            c.move_to(8, 300)
            run("xdotool", "mousedown", "1", "mousemove_relative", "--", "30", "30", "mouseup", "1")
            time.sleep(0.3)
            self.assertEqual(geometry(c.window)[:2], c.place)
            c.move_to((CLOSE[0] + CLOSE[2]) // 2, 10)
            run("xdotool", "click", "1")
            self.assertEqual(c.process.wait(10), 0)
        finally:
            c.close()

    def test_minimise_asks_the_window_manager_to_iconify(self):
        if not ARGS.iconify_watch:
            self.skipTest("no Xlib to build the iconify watch")
        c = Client()
        try:
            watch = subprocess.Popen([ARGS.iconify_watch, "10"], stdout=subprocess.PIPE, text=True)
            self.assertEqual(watch.stdout.readline().strip(), "ready")
            c.move_to((MINIMISE[0] + MINIMISE[2]) // 2, 10)
            run("xdotool", "click", "1")
            iconified = watch.stdout.readline().strip()
            self.assertEqual(watch.wait(15), 0)
            self.assertEqual(int(iconified, 16), int(c.window))
            self.assertIn("Iconic", run("xprop", "-id", c.window, "WM_STATE").stdout)
            self.assertIn("IsUnMapped", run("xwininfo", "-id", c.window).stdout)
            self.assertIsNone(c.process.poll())
        finally:
            c.close()


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--group", required=True, choices=["colours", "caption"])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--expect", required=True)
    parser.add_argument("--skin", required=True)
    parser.add_argument("--skin-source", required=True)
    parser.add_argument("--portal", required=True)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--iconify-watch")
    ARGS = parser.parse_args()
    global SOURCE
    SOURCE = read_source(ARGS.skin_source)
    if not os.environ.get("DISPLAY"):
        print("skipped: no DISPLAY")
        return 77
    missing = [t for t in ("xdotool", "xwininfo", "xprop", "import") if not shutil.which(t)]
    if missing:
        print("skipped: missing %s" % " ".join(missing))
        return 77
    suite = unittest.defaultTestLoader.loadTestsFromTestCase({"colours": Colours, "caption": Caption}[ARGS.group])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
