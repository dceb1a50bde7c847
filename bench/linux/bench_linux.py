#!/usr/bin/env python3
"""Start-up, frame-rate, memory and idle figures of the native client against programs that show the same page.

    bench_linux.py --portal-port N [--client PATH] --bare PATH [--chromium PATH] [--runs N]
                   [--frame-rounds N] [--reloads N]

The programs, each on http://127.0.0.1:N/pinefort/ served by tools/portal/serve_portal.py, in two
drawing modes where they have them:
  pinefort          the native client (--client; built with that game host), skipped when not given,
                    as it starts: it picks its own drawing mode from the machine
  pinefort, WebKit defaults  the same with WEBKIT_FORCE_COMPOSITING_MODE=1 set as a player would, which
                    makes it leave WebKit's GL compositing and GDK's GL as they are
  bare window       bench/linux/bare_window.c: a GTK 3 window of the same size with one WebKitWebView,
                    WebKit's defaults
  bare window, software mode  the same with WEBKIT_DISABLE_COMPOSITING_MODE=1 and GDK_GL=disable,
                    what the client sets where GL is a CPU rasteriser
  chromium --app    Debian's chromium with a fresh --user-data-dir, skipped when not given
  chromium --app --disable-gpu  the same without its GPU process

Per start, from the moment just before the fork (CLOCK_MONOTONIC, as the server's log):
  first GET      the page's request arriving at the server
  first paint    the page's beacon, requested two animation frames after its script ran
  PSS            two seconds after the first paint, the proportional set size summed over the program
                 and every process it started (WebKit's web and network processes, chromium's
                 renderer, GPU, zygote and crash handler), from /proc/<pid>/smaps_rollup; also the
                 USS (private pages), which other programs mapping the same libraries do not move
Every program starts with fresh XDG cache, data and config folders (chromium also with a fresh
profile), so none reuses another start's HTTP cache or the client's remembered drawing choice;
only Mesa's shader cache is kept (a user's machine has it warm). One discarded round warms the
machine. Rounds alternate the programs and rotate which goes first.
Frame rates: the portal's canvas-2D and WebGL animation pages count requestAnimationFrame frames
for a few seconds after a second of warm-up and report them to the portal; alternating rounds of
the client in both modes and chromium in both.
After reloads: the portal page reloads itself (location.reload) --reloads times; the tree's PSS and
USS two seconds after the last load, once per program.
Idle, once per program on the portal's still page (no animation, no clock): from two seconds after
the first paint, ten seconds of the main thread's context switches (each wake-up of a sleeping
thread is one voluntary switch), those of all threads of the program's own process, and the CPU
time of the whole process tree.
Prints Markdown. Nothing here fails: a start that shows no page within the time limit is counted
and left out of the medians.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PORTAL = os.path.join(HERE, "..", "..", "tools", "portal", "serve_portal.py")
START_LIMIT_S = 20.0
SETTLE_S = 2.0
IDLE_S = 10.0
WARM_UP_ROUNDS = 1
FRAME_SECONDS = 3
CLOCK_TICK = os.sysconf("SC_CLK_TCK")


class Portal:
    """One serve_portal.py process and the tail of its request log."""

    def __init__(self, port, folder, name, *options):
        self.log_path = os.path.join(folder, f"portal-{name}.log")
        command = [sys.executable, PORTAL, "--port", str(port), "--log", self.log_path, *options]
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        ready = self.process.stdout.readline()
        if not ready.startswith("ready "):
            raise SystemExit(f"the portal did not start: {self.process.stderr.read().strip()}")
        self.url = ready.split()[1]
        self.offset = 0

    def skip_to_end(self):
        self.offset = os.path.getsize(self.log_path)

    def wait_for_request(self, path, limit, *other_paths):
        """(time, path with query) of the first logged request for path (or one of the other paths)
        after the offset, or None."""
        paths = (path, *other_paths)
        with open(self.log_path, encoding="utf-8") as log:
            while True:
                log.seek(self.offset)
                for line in log.read().splitlines():
                    fields = line.split("\t")
                    if len(fields) >= 3 and fields[2].split("?", 1)[0] in paths:
                        return float(fields[0]), fields[2]
                if time.monotonic() > limit:
                    return None
                time.sleep(0.002)

    def wait_for(self, path, limit):
        """The time of the first logged request for path (any query) after the offset, or None."""
        found = self.wait_for_request(path, limit)
        return found[0] if found else None

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait(timeout=10)


def chromium_flags():
    # Those a closed machine needs (no background connections) and nothing that speeds up start-up;
    # the sandbox refuses to start as root, and only as root is it turned off.
    flags = ["--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    return flags


class Program:
    def __init__(self, name, command_for, environment=None, webgl_arguments=()):
        self.name = name
        self.webgl_arguments = list(webgl_arguments)  # given on the WebGL page only
        self.command_for = command_for  # (url, profile folder) -> argv
        self.environment = environment or {}
        self.first_get, self.first_paint, self.pss_kib, self.uss_kib, self.processes = [], [], [], [], []
        self.fps = {}  # page -> frame rates
        self.reloaded = None  # (PSS, USS) KiB after the reloads
        self.failures = 0


def process_table():
    """pid -> (parent pid, command line) of every process now."""
    table = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="utf-8", errors="replace") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                command = cmdline.read().replace(b"\0", b" ").decode(errors="replace")
        except (OSError, IndexError, ValueError):
            continue
        table[int(entry)] = (parent, command)
    return table


def process_tree(root, marker):
    """The root, its descendants, and processes naming the run's own folder (a re-parented helper)."""
    table = process_table()
    tree = {root} if root in table else set()
    grown = True
    while grown:
        grown = False
        for pid, (parent, command) in table.items():
            if pid not in tree and (parent in tree or marker in command):
                tree.add(pid)
                grown = True
    return tree


def memory_kib(pid):
    """(PSS, USS) of one process: its proportional share, and the pages that are its alone."""
    figures = {}
    try:
        with open(f"/proc/{pid}/smaps_rollup", encoding="ascii") as rollup:
            for line in rollup:
                name, _, value = line.partition(":")
                if name in ("Pss", "Private_Clean", "Private_Dirty"):
                    figures[name] = int(value.split()[0])
    except (OSError, ValueError, IndexError):
        return 0, 0
    return figures.get("Pss", 0), figures.get("Private_Clean", 0) + figures.get("Private_Dirty", 0)


def cpu_ticks(pid):
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8", errors="replace") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])
    except (OSError, IndexError, ValueError):
        return 0


def switches(status_path):
    counts = {}
    try:
        with open(status_path, encoding="ascii") as status:
            for line in status:
                name, _, value = line.partition(":")
                if name in ("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"):
                    counts[name] = int(value)
    except OSError:
        return 0, 0
    return counts.get("voluntary_ctxt_switches", 0), counts.get("nonvoluntary_ctxt_switches", 0)


def all_thread_switches(pid):
    total = 0
    try:
        threads = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return 0
    for thread in threads:
        total += sum(switches(f"/proc/{pid}/task/{thread}/status"))
    return total


def end_tree(process, marker):
    tree = process_tree(process.pid, marker)
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    limit = time.monotonic() + 5
    while time.monotonic() < limit:
        alive = [pid for pid in tree if os.path.exists(f"/proc/{pid}")]
        if not alive:
            return
        time.sleep(0.05)
    for pid in tree:
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass


def start(program, portal, scratch, wait_for_paint=True):
    """Starts the program in fresh folders; returns (process, marker, t0, get, paint)."""
    marker = tempfile.mkdtemp(prefix="run-", dir=scratch)
    environment = dict(os.environ)
    for name in ("WEBKIT_DISABLE_COMPOSITING_MODE", "WEBKIT_FORCE_COMPOSITING_MODE", "GDK_GL"):
        environment.pop(name, None)
    environment.update(program.environment)
    for name in ("XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"):
        folder = os.path.join(marker, name.lower())
        os.mkdir(folder)
        environment[name] = folder
    portal.skip_to_end()
    command = program.command_for(portal.url, os.path.join(marker, "profile"))
    t0 = time.monotonic()
    process = subprocess.Popen(command, env=environment, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not wait_for_paint:
        return process, marker, t0, None, None
    paint = portal.wait_for("/pinefort/beacon/first-paint", t0 + START_LIMIT_S)
    get = portal.wait_for("/pinefort/", t0) if paint is not None else None
    return process, marker, t0, get, paint


def tree_memory(process, marker):
    memory = [memory_kib(pid) for pid in process_tree(process.pid, marker)]
    return sum(pss for pss, _ in memory), sum(uss for _, uss in memory)


def measure_frames(program, portal, scratch, page):
    """The frame rate the page reported; 0 when the page found no WebGL; None when it reported nothing."""
    if page == "webgl" and program.webgl_arguments:
        with_webgl = Program(program.name, lambda url, profile: program.command_for(url, profile)[:1] +
                             program.webgl_arguments + program.command_for(url, profile)[1:], program.environment)
        return measure_frames(with_webgl, portal, scratch, None)
    process, marker, t0, _, _ = start(program, portal, scratch, wait_for_paint=False)
    try:
        found = portal.wait_for_request("/pinefort/beacon/frames", t0 + START_LIMIT_S + FRAME_SECONDS + 2,
                                        "/pinefort/beacon/webgl-missing")
        if found is None:
            return None
        if found[1].startswith("/pinefort/beacon/webgl-missing"):
            return 0.0
        query = dict(item.split("=", 1) for item in found[1].split("?", 1)[1].split("&"))
        return int(query["count"]) * 1000 / max(1, int(query["ms"]))
    finally:
        end_tree(process, marker)
        shutil.rmtree(marker, ignore_errors=True)


def measure_reloads(program, portal, scratch, reloads):
    """(PSS, USS) KiB of the tree two seconds after the page's last self-reload, or None."""
    process, marker, t0, _, _ = start(program, portal, scratch, wait_for_paint=False)
    try:
        if portal.wait_for("/pinefort/beacon/reloads-done", t0 + START_LIMIT_S + reloads * 2) is None:
            return None
        time.sleep(SETTLE_S)
        return tree_memory(process, marker)
    finally:
        end_tree(process, marker)
        shutil.rmtree(marker, ignore_errors=True)


def measure_start(program, portal, scratch, keep):
    process, marker, t0, get, paint = start(program, portal, scratch)
    try:
        if paint is None:
            if keep:
                program.failures += 1
            return
        time.sleep(SETTLE_S)
        tree = process_tree(process.pid, marker)
        if keep:
            program.first_get.append((get - t0) * 1000)
            program.first_paint.append((paint - t0) * 1000)
            pss, uss = tree_memory(process, marker)
            program.pss_kib.append(pss)
            program.uss_kib.append(uss)
            program.processes.append(len(tree))
    finally:
        end_tree(process, marker)
        shutil.rmtree(marker, ignore_errors=True)


def measure_idle(program, portal, scratch):
    process, marker, t0, get, paint = start(program, portal, scratch)
    try:
        if paint is None:
            return None
        time.sleep(SETTLE_S)
        pid = process.pid
        tree = process_tree(pid, marker)
        main_before = switches(f"/proc/{pid}/task/{pid}/status")
        threads_before = all_thread_switches(pid)
        cpu_before = sum(cpu_ticks(p) for p in tree)
        time.sleep(IDLE_S)
        main_after = switches(f"/proc/{pid}/task/{pid}/status")
        threads_after = all_thread_switches(pid)
        cpu_after = sum(cpu_ticks(p) for p in tree)
        return {
            "main_voluntary": main_after[0] - main_before[0],
            "main_involuntary": main_after[1] - main_before[1],
            "threads": threads_after - threads_before,
            "cpu_ms": (cpu_after - cpu_before) * 1000 / CLOCK_TICK,
        }
    finally:
        end_tree(process, marker)
        shutil.rmtree(marker, ignore_errors=True)


def median(values):
    return statistics.median(values) if values else None


def same_round_ratio(a, b):
    """The median of per-round ratios; rounds where either start failed are left out."""
    ratios = [x / y for x, y in zip(a, b) if x is not None and y is not None and y > 0]
    return statistics.median(ratios) if ratios else None


def shown(value, digits=0):
    return "-" if value is None else f"{value:.{digits}f}"


def version_of(command):
    try:
        return subprocess.run(command, capture_output=True, text=True, timeout=20).stdout.strip()
    except (OSError, subprocess.TimeoutExpired):
        return "?"


def alternating(programs, rounds, measure, label):
    """Runs measure(program) for every program in each round, rotating who goes first."""
    table = []
    for round_number in range(rounds):
        order = programs[round_number % len(programs):] + programs[:round_number % len(programs)]
        this_round = {program.name: measure(program) for program in order}
        table.append(this_round)
        print(f"{label} {round_number + 1}/{rounds}: " +
              ", ".join(f"{name} {shown(value)}" for name, value in this_round.items()), file=sys.stderr)
    return table


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--portal-port", type=int, required=True)
    parser.add_argument("--client", help="the native pinefort executable, built with the portal's host")
    parser.add_argument("--bare", required=True, help="the bare window program (pinefort-bare-window)")
    parser.add_argument("--chromium", help="chromium executable")
    parser.add_argument("--runs", type=int, default=7, help="alternating start-up rounds")
    parser.add_argument("--frame-rounds", type=int, default=3, help="alternating rounds per animation page")
    parser.add_argument("--reloads", type=int, default=100, help="self-reloads before the second memory figure")
    parser.add_argument("--shader-cache", help="folder for Mesa's shader cache, kept between benchmark runs")
    args = parser.parse_args()
    # The client makes its own folder the current one: every path it inherits must be absolute.
    for name in ("client", "bare", "chromium", "shader_cache"):
        if getattr(args, name):
            setattr(args, name, os.path.abspath(getattr(args, name)))

    software = {"WEBKIT_DISABLE_COMPOSITING_MODE": "1", "GDK_GL": "disable"}
    programs = []
    if args.client:
        programs.append(Program("pinefort", lambda url, profile: [args.client]))
        programs.append(Program("pinefort, WebKit defaults", lambda url, profile: [args.client],
                                {"WEBKIT_FORCE_COMPOSITING_MODE": "1"}))
    programs.append(Program("bare window", lambda url, profile: [args.bare, url]))
    programs.append(Program("bare window, software mode", lambda url, profile: [args.bare, url], software))
    if args.chromium:
        def chromium(*extra):
            return lambda url, profile: [args.chromium, *chromium_flags(), *extra, f"--user-data-dir={profile}",
                                         "--window-size=1027,688", f"--app={url}"]
        # Chromium refuses WebGL on a software GL ("blocklisted"), so the WebGL page is shown to
        # it with the block list ignored.
        programs.append(Program("chromium --app", chromium(), webgl_arguments=["--ignore-gpu-blocklist"]))
        programs.append(Program("chromium --app --disable-gpu", chromium("--disable-gpu"),
                                webgl_arguments=["--enable-unsafe-swiftshader"]))
    by_name = {program.name: program for program in programs}
    animated = [by_name[name] for name in ("pinefort", "pinefort, WebKit defaults", "chromium --app",
                                           "chromium --app --disable-gpu") if name in by_name]
    reloaded = [by_name[name] for name in ("pinefort", "bare window, software mode", "chromium --app")
                if name in by_name]
    idle_programs = [by_name[name] for name in ("pinefort", "bare window, software mode", "chromium --app")
                     if name in by_name]

    # A kill ends the run through the finally blocks: the program on screen and the portal go too.
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(128 + signum))
    scratch = tempfile.mkdtemp(prefix="pinefort-bench-linux-")
    # Mesa's shader cache is kept across starts, as on a user's machine; everything else is fresh.
    # A cold one costs WebKit's GL compositing more than a second at each start.
    os.environ["MESA_SHADER_CACHE_DIR"] = args.shader_cache or os.path.join(scratch, "mesa-shader-cache")
    rounds, frames, idle = [], {}, {}
    begun = time.monotonic()
    try:
        portal = Portal(args.portal_port, scratch, "page")
        try:
            for _ in range(WARM_UP_ROUNDS):
                for program in programs:
                    measure_start(program, portal, scratch, keep=False)

            def one_start(program):
                before = len(program.first_paint)
                measure_start(program, portal, scratch, keep=True)
                return program.first_paint[-1] if len(program.first_paint) > before else None
            rounds = alternating(programs, args.runs, one_start, "round")
        finally:
            portal.stop()
        for page in ("canvas2d", "webgl"):
            animation = Portal(args.portal_port, scratch, page, "--page", page, "--frame-seconds", str(FRAME_SECONDS))
            try:
                frames[page] = alternating(animated, args.frame_rounds,
                                           lambda program: measure_frames(program, animation, scratch, page),
                                           f"{page} fps")
            finally:
                animation.stop()
        reloading = Portal(args.portal_port, scratch, "reloads", "--self-reload", str(args.reloads))
        try:
            for program in reloaded:
                program.reloaded = measure_reloads(program, reloading, scratch, args.reloads)
                print(f"after {args.reloads} reloads: {program.name} {program.reloaded}", file=sys.stderr)
        finally:
            reloading.stop()
        still = Portal(args.portal_port, scratch, "still", "--still")
        try:
            for program in idle_programs:
                idle[program.name] = measure_idle(program, still, scratch)
        finally:
            still.stop()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    report(programs, rounds, frames, idle, args, time.monotonic() - begun)


def report(programs, rounds, frames, idle, args, seconds):
    names = [program.name for program in programs]
    by_name = {program.name: program for program in programs}

    def series(table, name):
        return [this_round.get(name) for this_round in table]

    def mib(kib):
        return kib / 1024 if kib else None

    print(f"Measured {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())} on {os.cpu_count()} CPUs, "
          f"{os.uname().machine}, Linux {os.uname().release}, WebKitGTK "
          f"{version_of(['pkg-config', '--modversion', 'webkit2gtk-4.1'])}, "
          f"{version_of([args.chromium, '--version']) if args.chromium else 'no chromium'}; "
          f"Xvfb without a window manager; {args.runs} alternating start-up rounds, {args.frame_rounds} per "
          f"animation page ({FRAME_SECONDS} s of frames each), {args.reloads} reloads; "
          f"the run took {seconds / 60:.1f} minutes.")
    print()
    if "pinefort" not in by_name:
        print("The native client is not built in this tree yet: its columns are missing.")
        print()
    print("| Figure | " + " | ".join(names) + " |")
    print("|---|" + "---|" * len(names))

    def row(label, values, digits=0):
        print(f"| {label} | " + " | ".join(shown(value, digits) for value in values) + " |")

    def spread(values, digits=0):
        if not values:
            return "-"
        return f"{statistics.median(values):.{digits}f} ({min(values):.{digits}f} - {max(values):.{digits}f})"

    print("| first GET /pinefort/, ms from fork: median (min - max) | " +
          " | ".join(spread(p.first_get) for p in programs) + " |")
    print("| first paint, ms from fork: median (min - max) | " +
          " | ".join(spread(p.first_paint) for p in programs) + " |")
    print("| PSS of the process tree after load, MiB: median (min - max) | " +
          " | ".join(spread([k / 1024 for k in p.pss_kib], 1) for p in programs) + " |")
    print("| USS (private) of the process tree after load, MiB: median (min - max) | " +
          " | ".join(spread([k / 1024 for k in p.uss_kib], 1) for p in programs) + " |")
    row(f"PSS after {args.reloads} reloads, MiB", [mib(p.reloaded[0]) if p.reloaded else None for p in programs], 1)
    row(f"USS after {args.reloads} reloads, MiB", [mib(p.reloaded[1]) if p.reloaded else None for p in programs], 1)
    for page, label in (("canvas2d", "canvas-2D animation"), ("webgl", "WebGL animation")):
        table = frames.get(page, [])
        print(f"| {label}, frames per second: median (min - max) | " + " | ".join(
            spread([v for v in series(table, n) if v is not None], 1) if any(n in r for r in table) else "-"
            for n in names) + " |")
    row("processes in the tree", [median(p.processes) for p in programs])
    row("starts without a page in 20 s", [p.failures for p in programs])
    row("idle 10 s: wake-ups of the main thread (voluntary switches)",
        [idle[n]["main_voluntary"] if idle.get(n) else None for n in names])
    row("idle 10 s: switches of all threads of the program's process",
        [idle[n]["threads"] if idle.get(n) else None for n in names])
    row("idle 10 s: CPU time of the whole tree, ms", [idle[n]["cpu_ms"] if idle.get(n) else None for n in names])
    print()

    if "pinefort" not in by_name:
        return
    print("| Ratio | median / median | same-round median | goal | verdict |")
    print("|---|---|---|---|---|")

    def ratio_row(label, table, mine, other, goal_text, met):
        a = [v for v in series(table, mine) if v is not None]
        b = [v for v in series(table, other) if v is not None]
        if mine not in by_name or other not in by_name or not a or not b:
            print(f"| {label} | - | - | {goal_text} | not measured |")
            return
        ratio = statistics.median(a) / statistics.median(b)
        same = same_round_ratio(series(table, mine), series(table, other))
        verdict = "-" if met is None else ("met" if met(ratio) else "missed")
        print(f"| {label} | {ratio:.3f} | {shown(same, 3)} | {goal_text} | {verdict} |")

    at_most = lambda goal: (lambda ratio: ratio <= goal)
    at_least = lambda goal: (lambda ratio: ratio >= goal)
    ratio_row("first paint: pinefort / chromium --app", rounds, "pinefort", "chromium --app", "<= 0.80", at_most(0.80))
    ratio_row("first paint: pinefort / chromium --app --disable-gpu", rounds, "pinefort",
              "chromium --app --disable-gpu", "-", None)
    ratio_row("first paint: pinefort / bare window, software mode (the client's own cost)", rounds, "pinefort",
              "bare window, software mode", "<= 1.05", at_most(1.05))
    ratio_row("first paint: pinefort, WebKit defaults / bare window (the client's own cost)", rounds,
              "pinefort, WebKit defaults", "bare window", "<= 1.05", at_most(1.05))
    ratio_row("first paint: pinefort / pinefort, WebKit defaults", rounds, "pinefort", "pinefort, WebKit defaults",
              "-", None)
    ratio_row("canvas-2D frame rate: pinefort / chromium --app", frames.get("canvas2d", []), "pinefort",
              "chromium --app", ">= 0.90", at_least(0.90))
    ratio_row("WebGL frame rate: pinefort / chromium --app", frames.get("webgl", []), "pinefort",
              "chromium --app", "renders and animates", at_least(1e-9))
    native = by_name["pinefort"]
    for other in ("bare window, software mode", "chromium --app"):
        if other in by_name and native.uss_kib and by_name[other].uss_kib:
            print(f"| USS after load: pinefort / {other} | "
                  f"{median(native.uss_kib) / median(by_name[other].uss_kib):.3f} | - | - | - |")
    wakeups = idle.get("pinefort")
    if wakeups:
        verdict = "met" if wakeups["main_voluntary"] == 0 else f"{wakeups['main_voluntary']} wake-ups"
        print(f"| idle wake-ups of the main thread in 10 s | {wakeups['main_voluntary']} | - | 0 | {verdict} |")


if __name__ == "__main__":
    main()
