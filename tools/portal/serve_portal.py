#!/usr/bin/env python3
"""The stand-in game portal: a loopback HTTP server for the client, its tests and benchmarks.

    serve_portal.py --port N [--log FILE] [--page-colour RRGGBB] [--still]
                    [--ready-file FILE] [--bind ADDR] [--page portal|canvas2d|webgl|FILE]
                    [--frame-seconds S] [--self-reload N] [--delay-first-page S]

Serves our own page (page.html beside this file, one of the animation pages canvas2d.html and
webgl.html, or a test's own page file) at /pinefort/ on ADDR:N (default 127.0.0.1).
--port 0 lets the system pick a free port. Python 3 standard library only.

Paths
  /pinefort/                     the page; counted. ETag and Last-Modified are sent with
                                 Cache-Control: no-cache, so a plain reload revalidates and is
                                 answered 304 (If-None-Match or If-Modified-Since matching).
  /pinefort/loads                JSON {"loads": N}, never cached: how often the page was requested
                                 (GET, 200 and 304 alike); the page shows this count.
  /pinefort/beacon/first-paint   204, never cached: the page requests it after its first paint
                                 (two requestAnimationFrame callbacks after its script runs).
  /pinefort/note/<anything>      204, never cached: a test page tells the log what it saw.
  /pinefort/sign-in/             HTTP Basic sign-in (realm "Pinefort"): 401 without an Authorization
                                 header, a small page with one; any user name and password pass.
  /pinefort/login                a small page that sets two cookies for /: pf_login (Max-Age one
                                 year, so kept across restarts) and pf_session (no expiry).
  /pinefort/news                 a small page titled "News", for windows the game opens; it requests
                                 /pinefort/note?news-opener=true or false (whether window.opener is set).
  /pinefort/download/NAME        an attachment named NAME: the bytes "pinefort download NAME\n".
  /pinefort/beacon/<name>        204 too, for the pages' other reports: frames?count=N&ms=M (the
                                 animation pages: N frames counted in M ms, after a second of
                                 warm-up), webgl-missing, reloads-done (--self-reload).
  anything else                  404.

Output
  stdout      one line "ready http://ADDR:PORT/pinefort/" once listening.
  --ready-file  written (atomically, by rename) with "ADDR:PORT\n" once listening.
  --log FILE  one line per request, tab-separated, flushed at once:
                <monotonic seconds> <method> <path with query> <status> [<header>: <value>]...
              The time is CLOCK_MONOTONIC (Python's time.monotonic()), comparable with
              clock_gettime(CLOCK_MONOTONIC) in any process on the machine. The headers listed are
              those of the request among If-None-Match, If-Modified-Since, Cache-Control, Pragma,
              Authorization, Cookie.
Page
  --page-colour  the solid background of the page (default 2D7D46), which fills all of it but a
                 small card in the middle, so that a pixel near any edge has this colour.
  --still        no animation and no clock in the page, for measuring an idle client.
  --page         which page /pinefort/ is: the portal page (default), a canvas-2D animation or a
                 WebGL one (its clear colour is the page colour, over a black body), or a FILE of a
                 test's own (UTF-8, the same @NAME@ fields filled in).
  --frame-seconds  how long the animation pages count frames (default 5).
  --self-reload N  the portal page reloads itself (location.reload) after each first paint until
                 it has been shown N + 1 times in the tab, then requests beacon/reloads-done.
  --delay-first-page S  the first request for the page is answered S seconds late (the page of a
                 slow portal, for tests that act while a start waits for it).
SIGTERM and SIGINT stop the server; it then exits with status 0.
"""

import argparse
import email.utils
import hashlib
import http.server
import json
import os
import re
import signal
import socketserver
import sys
import threading
import time

PAGE_PATH = "/pinefort/"
LOADS_PATH = "/pinefort/loads"
BEACON_ROOT = "/pinefort/beacon/"
BEACON_PATH = BEACON_ROOT + "first-paint"
NOTE_PREFIX = "/pinefort/note/"
SIGN_IN_PATH = "/pinefort/sign-in/"
SIGN_IN_PAGE = (b'<!DOCTYPE html><html><head><meta charset="utf-8"><title>signed in</title></head>'
                b'<body>signed in</body></html>')
LOGIN_PATH = "/pinefort/login"
NEWS_PATH = "/pinefort/news"
DOWNLOAD_PREFIX = "/pinefort/download/"
LOGGED_HEADERS = ("If-None-Match", "If-Modified-Since", "Cache-Control", "Pragma", "Authorization", "Cookie")
LOGIN_PAGE = b"<!DOCTYPE html><html><head><meta charset=utf-8><title>Login</title></head><body>logged in</body></html>"
NEWS_PAGE = (b"<!DOCTYPE html><html><head><meta charset=utf-8><title>News</title></head>"
             b"<body style='background:#2040C0'>news<script>"
             b"fetch('/pinefort/note?news-opener=' + (window.opener !== null));</script></body></html>")
DEFAULT_COLOUR = "2D7D46"
HERE = os.path.dirname(os.path.abspath(__file__))
PAGES = {"portal": "page.html", "canvas2d": "canvas2d.html", "webgl": "webgl.html"}

# Drives an animation page's draw(now): the first-paint beacon on the second frame, then a
# second of warm-up, then the frames counted for a while and reported.
FRAME_COUNTER = """var frameNumber = 0, warmUntil = 0, countFrom = null, counted = 0, reported = false;
    function report(path) { fetch(path, { cache: "no-store" }).catch(function () {}); }
    function frame(now) {
      draw(now);
      frameNumber++;
      if (frameNumber === 2) {
        report("@BEACON_PATH@?t=" + Math.round(performance.now()));
        warmUntil = now + 1000;
      } else if (frameNumber > 2 && !reported && now >= warmUntil) {
        if (countFrom === null) countFrom = now;
        else if (++counted && now - countFrom >= @FRAME_SECONDS@ * 1000) {
          reported = true;
          report("@BEACON_ROOT@frames?count=" + counted + "&ms=" + Math.round(now - countFrom));
        }
      }
      requestAnimationFrame(frame);
    }
    requestAnimationFrame(frame);"""


def colour_argument(text):
    if not re.fullmatch(r"#?[0-9A-Fa-f]{6}", text):
        raise argparse.ArgumentTypeError(f"not a colour RRGGBB: {text!r}")
    return text.lstrip("#").upper()


def port_argument(text):
    try:
        port = int(text)
    except ValueError:
        raise argparse.ArgumentTypeError(f"not a port number: {text!r}") from None
    if not 0 <= port <= 65535:
        raise argparse.ArgumentTypeError(f"port out of range 0-65535: {port}")
    return port


def page_file(page):
    """The file of a built-in page by its name, else the page named is a file."""
    return os.path.join(HERE, PAGES[page]) if page in PAGES else page


def render_page(colour, still, page="portal", frame_seconds=5.0, self_reload=0):
    with open(page_file(page), encoding="utf-8") as template:
        page = template.read()
    page = page.replace("@FRAME_COUNTER@", FRAME_COUNTER).replace("@FRAME_SECONDS@", repr(float(frame_seconds)))
    page = page.replace("@SELF_RELOAD@", str(int(self_reload))).replace("@BEACON_ROOT@", BEACON_ROOT)
    page = page.replace("@PAGE_COLOUR@", colour)
    page = page.replace("@ALIVE@", "false" if still else "true")
    page = page.replace("@LOADS_PATH@", LOADS_PATH).replace("@BEACON_PATH@", BEACON_PATH)
    return page.encode("utf-8")


class Portal:
    """What the handlers share: the page, its validators, the load count and the log."""

    def __init__(self, page, log_file, first_page_delay=0.0):
        self.page = page
        self.first_page_delay = first_page_delay
        self.etag = '"' + hashlib.sha256(page).hexdigest()[:16] + '"'
        self.modified = int(time.time())
        self.last_modified = email.utils.formatdate(self.modified, usegmt=True)
        self.loads = 0
        self.lock = threading.Lock()
        self.log_file = log_file

    def count_load(self):
        with self.lock:
            self.loads += 1
            return self.loads

    def current_loads(self):
        with self.lock:
            return self.loads

    def log(self, stamp, method, path, status, headers):
        if self.log_file is None:
            return
        fields = [f"{stamp:.6f}", method, path, str(status)]
        fields += [f"{name}: {headers[name]}" for name in LOGGED_HEADERS if headers.get(name) is not None]
        line = "\t".join(field.replace("\t", " ").replace("\n", " ") for field in fields)
        with self.lock:
            self.log_file.write(line + "\n")
            self.log_file.flush()

    def not_modified(self, headers):
        if_none_match = headers.get("If-None-Match")
        if if_none_match is not None:
            return any(tag.strip() in (self.etag, "*", "W/" + self.etag) for tag in if_none_match.split(","))
        if_modified_since = headers.get("If-Modified-Since")
        if if_modified_since is not None:
            try:
                since = email.utils.parsedate_to_datetime(if_modified_since).timestamp()
            except (TypeError, ValueError, IndexError, OverflowError):
                return False
            return self.modified <= since
        return False


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def version_string(self):
        return "PinefortPortal/1"

    def do_GET(self):
        self.respond(with_body=True)

    def do_HEAD(self):
        self.respond(with_body=False)

    def respond(self, with_body):
        stamp = time.monotonic()
        portal = self.server.portal
        path = self.path.split("?", 1)[0]
        if path == PAGE_PATH:
            if with_body:
                if portal.count_load() == 1 and portal.first_page_delay > 0:
                    time.sleep(portal.first_page_delay)
            if portal.not_modified(self.headers):
                status, body, headers = 304, b"", self.page_validators()
            else:
                status, body = 200, portal.page
                headers = [("Content-Type", "text/html; charset=utf-8")] + self.page_validators()
        elif path == LOADS_PATH:
            body = json.dumps({"loads": portal.current_loads()}).encode()
            status, headers = 200, [("Content-Type", "application/json"), ("Cache-Control", "no-store")]
        elif path.startswith(BEACON_ROOT) or path == NOTE_PREFIX.rstrip("/") or path.startswith(NOTE_PREFIX):
            status, body, headers = 204, b"", [("Cache-Control", "no-store")]
        elif path == SIGN_IN_PATH and self.headers.get("Authorization") is None:
            status, body = 401, b"sign in\n"
            headers = [("Content-Type", "text/plain"), ("WWW-Authenticate", 'Basic realm="Pinefort"'),
                       ("Cache-Control", "no-store")]
        elif path == SIGN_IN_PATH:
            status, body = 200, SIGN_IN_PAGE
            headers = [("Content-Type", "text/html; charset=utf-8"), ("Cache-Control", "no-store")]
        elif path == LOGIN_PATH:
            status, body = 200, LOGIN_PAGE
            headers = [("Content-Type", "text/html; charset=utf-8"), ("Cache-Control", "no-store"),
                       ("Set-Cookie", "pf_login=yes; Max-Age=31536000; Path=/"),
                       ("Set-Cookie", "pf_session=yes; Path=/")]
        elif path == NEWS_PATH:
            status, body = 200, NEWS_PAGE
            headers = [("Content-Type", "text/html; charset=utf-8"), ("Cache-Control", "no-store")]
        elif path.startswith(DOWNLOAD_PREFIX) and re.fullmatch(r"[A-Za-z0-9._-]+", path[len(DOWNLOAD_PREFIX):]):
            name = path[len(DOWNLOAD_PREFIX):]
            status, body = 200, f"pinefort download {name}\n".encode()
            headers = [("Content-Type", "application/octet-stream"), ("Cache-Control", "no-store"),
                       ("Content-Disposition", f'attachment; filename="{name}"')]
        else:
            status, body, headers = 404, b"not here\n", [("Content-Type", "text/plain")]
        portal.log(stamp, self.command, self.path, status, self.headers)
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if status != 304:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if with_body and body:
            self.wfile.write(body)

    def page_validators(self):
        portal = self.server.portal
        return [("ETag", portal.etag), ("Last-Modified", portal.last_modified), ("Cache-Control", "no-cache")]

    def log_message(self, format, *args):
        pass  # the request log is our own (--log); stderr stays quiet


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True  # kept-alive connections must not hold up the exit
    allow_reuse_address = True


def write_ready_file(path, address):
    temporary = f"{path}.{os.getpid()}.tmp"
    with open(temporary, "w", encoding="ascii") as ready:
        ready.write(address + "\n")
    os.replace(temporary, path)


def main():
    parser = argparse.ArgumentParser(description="Serve the stand-in game portal on a loopback port.")
    parser.add_argument("--port", type=port_argument, required=True, help="TCP port; 0 picks a free one")
    parser.add_argument("--bind", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--log", help="file to append one line per request to")
    parser.add_argument("--page-colour", type=colour_argument, default=DEFAULT_COLOUR,
                        help=f"page background RRGGBB (default {DEFAULT_COLOUR})")
    parser.add_argument("--still", action="store_true", help="no animation and no clock in the page")
    parser.add_argument("--ready-file", help="file to write ADDR:PORT to once listening")
    parser.add_argument("--page", default="portal",
                        help="which page /pinefort/ is: %s, or a page file" % ", ".join(sorted(PAGES)))
    parser.add_argument("--frame-seconds", type=float, default=5.0, help="how long animation pages count frames")
    parser.add_argument("--self-reload", type=int, default=0, help="times the portal page reloads itself")
    parser.add_argument("--delay-first-page", type=float, default=0.0, help="seconds the first page waits")
    args = parser.parse_args()

    try:
        page = render_page(args.page_colour, args.still, args.page, args.frame_seconds, args.self_reload)
    except OSError as error:
        print(f"serve_portal: cannot read the page {args.page}: {error.strerror}", file=sys.stderr)
        return 1
    except UnicodeDecodeError:
        print(f"serve_portal: cannot read the page {args.page}: it is not UTF-8", file=sys.stderr)
        return 1

    try:
        log_file = open(args.log, "a", encoding="utf-8") if args.log else None
    except OSError as error:
        print(f"serve_portal: cannot open the log {args.log}: {error.strerror}", file=sys.stderr)
        return 1
    try:
        server = Server((args.bind, args.port), Handler)
    except OSError as error:
        print(f"serve_portal: cannot listen on {args.bind}:{args.port}: {error.strerror}", file=sys.stderr)
        return 1
    server.portal = Portal(page, log_file, args.delay_first_page)

    def stop(signum, frame):
        threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)

    host, port = server.server_address[:2]
    address = f"{host}:{port}"
    if args.ready_file:
        write_ready_file(args.ready_file, address)
    print(f"ready http://{address}{PAGE_PATH}", flush=True)
    try:
        server.serve_forever(poll_interval=0.2)
    finally:
        server.server_close()
        if log_file is not None:
            log_file.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
