#!/usr/bin/env python3
"""The stand-in portal as its users see it: a real server process on a free loopback port."""

import http.client
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "serve_portal.py")


class RunningPortal:
    def __init__(self, folder, *options):
        self.log = os.path.join(folder, "requests.log")
        ready = os.path.join(folder, "ready")
        self.process = subprocess.Popen(
            [sys.executable, SERVER, "--port", "0", "--log", self.log, "--ready-file", ready, *options],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.ready_line = self.process.stdout.readline().strip()
        with open(ready, encoding="ascii") as ready_file:
            self.host, port = ready_file.read().strip().rsplit(":", 1)
        self.port = int(port)

    def get(self, path, **headers):
        status, header_list, body = self.get_with_header_list(path, **headers)
        return status, dict(header_list), body

    def get_with_header_list(self, path, **headers):
        connection = http.client.HTTPConnection(self.host, self.port, timeout=10)
        try:
            connection.request("GET", path, headers=headers)
            response = connection.getresponse()
            return response.status, response.getheaders(), response.read()
        finally:
            connection.close()

    def log_lines(self):
        with open(self.log, encoding="utf-8") as log:
            return [line.rstrip("\n").split("\t") for line in log]

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        return self.process.wait(timeout=10)


class PortalTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def start(self, *options):
        portal = RunningPortal(self.folder.name, *options)
        self.addCleanup(lambda: portal.process.poll() is not None or portal.stop())
        return portal

    def test_ready_and_a_clean_stop(self):
        portal = self.start()
        self.assertEqual(portal.ready_line, f"ready http://127.0.0.1:{portal.port}/pinefort/")
        self.assertEqual(portal.stop(), 0)

    def test_reload_revalidates_and_every_load_counts(self):
        portal = self.start()
        status, headers, page = portal.get("/pinefort/")
        self.assertEqual(status, 200)
        self.assertIn("松果堡", page.decode("utf-8"))
        self.assertEqual(headers["Cache-Control"], "no-cache")
        etag, last_modified = headers["ETag"], headers["Last-Modified"]
        for validator in ({"If-None-Match": etag}, {"If-Modified-Since": last_modified}):
            status, _, body = portal.get("/pinefort/", **validator)
            self.assertEqual((status, body), (304, b""), validator)
        status, _, _ = portal.get("/pinefort/", **{"If-None-Match": '"another"'})
        self.assertEqual(status, 200)
        status, headers, body = portal.get("/pinefort/loads")
        self.assertEqual((status, body, headers["Cache-Control"]), (200, b'{"loads": 4}', "no-store"))

        lines = portal.log_lines()
        self.assertEqual([line[1:4] for line in lines[:4]],
                         [["GET", "/pinefort/", "200"], ["GET", "/pinefort/", "304"],
                          ["GET", "/pinefort/", "304"], ["GET", "/pinefort/", "200"]])
        self.assertIn("If-None-Match: " + etag, lines[1])
        self.assertIn("If-Modified-Since: " + last_modified, lines[2])

    def test_beacon_is_timestamped_on_the_monotonic_clock(self):
        portal = self.start()
        before = time.monotonic()
        status, _, _ = portal.get("/pinefort/beacon/first-paint?t=123")
        after = time.monotonic()
        self.assertEqual(status, 204)
        stamp, method, path, code = portal.log_lines()[-1][:4]
        self.assertEqual((method, path, code), ("GET", "/pinefort/beacon/first-paint?t=123", "204"))
        self.assertTrue(before <= float(stamp) <= after, (before, stamp, after))

    def test_page_colour_and_the_still_page(self):
        _, _, alive = self.start().get("/pinefort/")
        self.assertIn(b"background: #2D7D46;", alive)
        self.assertIn(b"var alive = true;", alive)
        _, _, still = self.start("--page-colour", "#12ab34", "--still").get("/pinefort/")
        self.assertIn(b"background: #12AB34;", still)
        self.assertIn(b"var alive = false;", still)

    def test_a_page_of_its_own_and_notes_from_it(self):
        page = os.path.join(self.folder.name, "own.html")
        with open(page, "w", encoding="utf-8") as own:
            own.write("<p>自己的 @PAGE_COLOUR@ @LOADS_PATH@</p>")
        portal = self.start("--page", page)
        status, _, body = portal.get("/pinefort/")
        self.assertEqual((status, body.decode("utf-8")), (200, "<p>自己的 2D7D46 /pinefort/loads</p>"))
        status, headers, _ = portal.get("/pinefort/note/alert-answered?v=1")
        self.assertEqual((status, headers["Cache-Control"]), (204, "no-store"))
        self.assertEqual(portal.log_lines()[-1][1:4], ["GET", "/pinefort/note/alert-answered?v=1", "204"])

    def test_sign_in_asks_then_lets_any_credentials_in_and_logs_them(self):
        portal = self.start()
        status, headers, _ = portal.get("/pinefort/sign-in/")
        self.assertEqual((status, headers["WWW-Authenticate"]), (401, 'Basic realm="Pinefort"'))
        status, _, body = portal.get("/pinefort/sign-in/", Authorization="Basic cGxheWVyOnNlY3JldA==")
        self.assertEqual(status, 200)
        self.assertIn(b"signed in", body)
        self.assertIn("Authorization: Basic cGxheWVyOnNlY3JldA==", portal.log_lines()[-1])

    def test_login_news_download_and_the_cookies_in_the_log(self):
        portal = self.start()
        status, headers, _ = portal.get_with_header_list("/pinefort/login")
        self.assertEqual(status, 200)
        cookies = [value for name, value in headers if name == "Set-Cookie"]
        self.assertEqual(cookies, ["pf_login=yes; Max-Age=31536000; Path=/", "pf_session=yes; Path=/"])
        status, _, news = portal.get("/pinefort/news", Cookie="pf_login=yes")
        self.assertEqual(status, 200)
        self.assertIn(b"<title>News</title>", news)
        self.assertIn("Cookie: pf_login=yes", portal.log_lines()[-1])
        status, headers, body = portal.get("/pinefort/download/save.dat")
        self.assertEqual((status, body), (200, b"pinefort download save.dat\n"))
        self.assertEqual(headers["Content-Disposition"], 'attachment; filename="save.dat"')
        for bad in ("/pinefort/download/", "/pinefort/download/a%22b", "/pinefort/download/a/b"):
            self.assertEqual(portal.get(bad)[0], 404, bad)

    def test_the_animation_pages_and_their_reports(self):
        for page, marks in (("canvas2d", (b'getContext("2d")', b"background: #ABCDEF;")),
                            ("webgl", (b'getContext("webgl"', b'var colour = "ABCDEF";'))):
            with self.subTest(page):
                portal = self.start("--page", page, "--page-colour", "abcdef", "--frame-seconds", "2.5")
                _, _, body = portal.get("/pinefort/")
                for mark in marks + (b"now - countFrom >= 2.5 * 1000", b"/pinefort/beacon/frames?count="):
                    self.assertIn(mark, body)
                self.assertNotIn(b"@", body.replace(b"@keyframes", b""))  # every placeholder filled
                for report in ("frames?count=180&ms=3000", "webgl-missing", "reloads-done?shown=4"):
                    self.assertEqual(portal.get("/pinefort/beacon/" + report)[0], 204)
        _, _, body = self.start("--self-reload", "3").get("/pinefort/")
        self.assertIn(b"var reloads = 3;", body)

    def test_only_the_first_page_request_waits(self):
        portal = self.start("--delay-first-page", "1.5")
        begun = time.monotonic()
        self.assertEqual(portal.get("/pinefort/")[0], 200)
        first = time.monotonic() - begun
        begun = time.monotonic()
        portal.get("/pinefort/")
        self.assertGreaterEqual(first, 1.5)
        self.assertLess(time.monotonic() - begun, 1.0)

    def test_unknown_path_is_404(self):
        status, _, _ = self.start().get("/elsewhere")
        self.assertEqual(status, 404)

    def test_bad_start_ends_with_a_message(self):
        taken = socket.socket()
        taken.bind(("127.0.0.1", 0))
        taken.listen()
        self.addCleanup(taken.close)
        not_utf8 = os.path.join(self.folder.name, "gbk.html")
        with open(not_utf8, "wb") as page:
            page.write("松果堡".encode("gbk"))
        cases = [
            (["--port", "0", "--page-colour", "green"], 2, "not a colour"),
            (["--port", "70000"], 2, "port out of range"),
            (["--port", str(taken.getsockname()[1])], 1, "cannot listen"),
            (["--port", "0", "--log", os.path.join(self.folder.name, "no", "such", "log")], 1, "cannot open the log"),
            (["--port", "0", "--page", os.path.join(self.folder.name, "no-such-page.html")], 1, "cannot read the page"),
            (["--port", "0", "--page", not_utf8], 1, "not UTF-8"),
        ]
        for arguments, expected_status, message in cases:
            with self.subTest(arguments=arguments):
                result = subprocess.run([sys.executable, SERVER, *arguments], capture_output=True, text=True,
                                        timeout=20)
                self.assertEqual(result.returncode, expected_status)
                self.assertRegex(result.stderr, re.escape(message))
                self.assertEqual(result.stdout, "")


if __name__ == "__main__":
    unittest.main()
