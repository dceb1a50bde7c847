#!/usr/bin/env python3
"""Start-up, memory and idle figures of the native client against two programs that show the same page.

    bench_linux.py --portal-port N [--client PATH] --bare PATH [--chromium PATH] [--runs N]

The programs, each on http://127.0.0.1:N/pinefort/ served by tools/portal/serve_portal.py:
  pinefort       the native client (--client; built with that game host), skipped when not given
  bare window    bench/linux/bare_window.c: a GTK 3 window of the same size with one WebKitWebView
  chromium --app Debian's chromium with a fresh --user-data-dir, skipped when not given

Per start, from the moment just before the fork (CLOCK_MONOTONIC, as the server's log):
  first GET      the page's request arriving at the server
  first paint    the page's beacon, requested two animation frames after its script ran
  PSS            two seconds after the first paint, the proportional set size summed over the program
                 and every process it started (WebKit's web and network processes, chromium's
                 renderer, GPU, zygote and crash handler), from /proc/<pid>/smaps_rollup; also the
                 USS (private pages), which other programs mapping the same libraries do not move
Every program starts with fresh XDG cache, data and config folders (chromium also with a fresh
profile), so none reuses another start's HTTP cache; only Mesa's shader cache is kept (a user's
machine has it warm). Two discarded rounds warm the machine. Rounds
alternate the programs and rotate which goes first.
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
WARM_UP_ROUNDS = 2
CLOCK_TICK = os.sysconf("SC_CLK_TCK")


class Portal:
    """One serve_portal.py process and the tail of its request log."""

    def __init__(self, port, still, folder):
        self.log_path = os.path.join(folder, "portal-still.log" if still else "portal.log")
        command = [sys.executable, PORTAL, "--port", str(port), "--log", self.log_path]
        if still:
            command.append("--still")
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        ready = self.process.stdout.readline()
        if not ready.startswith("ready "):
            raise SystemExit(f"the portal did not start: {self.process.stderr.read().strip()}")
        self.url = ready.split()[1]
        self.offset = 0

    def skip_to_end(self):
        self.offset = os.path.getsize(self.log_path)

    def wait_for(self, path, limit):
        """The time of the first logged request for path (any query) after the offset, or None."""
        with open(self.log_path, encoding="utf-8") as log:
            while True:
                log.seek(self.offset)
                for line in log.read().splitlines():
                    fields = line.split("\t")
                    if len(fields) >= 3 and fields[2].split("?", 1)[0] == path:
                        return float(fields[0])
                if time.monotonic() > limit:
                    return None
                time.sleep(0.002)

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait(timeout=10)


def chromium_flags():
    # Those a closed machine needs (no background connections) and nothing that speeds up start-up;
    # the sandbox refuses to start as root, and only as root is it turned off.
    flags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    return flags


class Program:
    def __init__(self, name, command_for):
        self.name = name
        self.command_for = command_for  # (url, profile folder) -> argv
        self.first_get, self.first_paint, self.pss_kib, self.uss_kib, self.processes = [], [], [], [], []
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


def start(program, portal, scratch):
    """Starts the program in fresh folders; returns (process, marker, t0, get, paint)."""
    marker = tempfile.mkdtemp(prefix="run-", dir=scratch)
    environment = dict(os.environ)
    for name in ("XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"):
        folder = os.path.join(marker, name.lower())
        os.mkdir(folder)
        environment[name] = folder
    portal.skip_to_end()
    command = program.command_for(portal.url, os.path.join(marker, "profile"))
    t0 = time.monotonic()
    process = subprocess.Popen(command, env=environment, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    paint = portal.wait_for("/pinefort/beacon/first-paint", t0 + START_LIMIT_S)
    get = portal.wait_for("/pinefort/", t0) if paint is not None else None
    return process, marker, t0, get, paint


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
            memory = [memory_kib(pid) for pid in tree]
            program.pss_kib.append(sum(pss for pss, _ in memory))
            program.uss_kib.append(sum(uss for _, uss in memory))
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--portal-port", type=int, required=True)
    parser.add_argument("--client", help="the native pinefort executable, built with the portal's host")
    parser.add_argument("--bare", required=True, help="the bare window program (pinefort-bare-window)")
    parser.add_argument("--chromium", help="chromium executable")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--shader-cache", help="folder for Mesa's shader cache, kept between benchmark runs")
    args = parser.parse_args()
    # The client makes its own folder the current one: every path it inherits must be absolute.
    for name in ("client", "bare", "chromium", "shader_cache"):
        if getattr(args, name):
            setattr(args, name, os.path.abspath(getattr(args, name)))

    programs = []
    if args.client:
        programs.append(Program("pinefort", lambda url, profile: [args.client]))
    bare = Program("bare window", lambda url, profile: [args.bare, url])
    programs.append(bare)
    if args.chromium:
        programs.append(Program("chromium --app", lambda url, profile: [
            args.chromium, *chromium_flags(), f"--user-data-dir={profile}", "--window-size=1027,688",
            f"--app={url}"]))

    # A kill ends the run through the finally blocks: the program on screen and the portal go too.
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(128 + signum))
    scratch = tempfile.mkdtemp(prefix="pinefort-bench-linux-")
    # Mesa's shader cache is kept across starts, as on a user's machine; everything else is fresh.
    # A cold one costs WebKit's GL compositing more than a second at each start.
    os.environ["MESA_SHADER_CACHE_DIR"] = args.shader_cache or os.path.join(scratch, "mesa-shader-cache")
    rounds = []  # per round: program name -> first paint ms or None
    idle = {}
    try:
        portal = Portal(args.portal_port, still=False, folder=scratch)
        try:
            for _ in range(WARM_UP_ROUNDS):
                for program in programs:
                    measure_start(program, portal, scratch, keep=False)
            for round_number in range(args.runs):
                order = programs[round_number % len(programs):] + programs[:round_number % len(programs)]
                this_round = {}
                for program in order:
                    before = len(program.first_paint)
                    measure_start(program, portal, scratch, keep=True)
                    this_round[program.name] = program.first_paint[-1] if len(program.first_paint) > before else None
                rounds.append(this_round)
                print(f"round {round_number + 1}/{args.runs}: " +
                      ", ".join(f"{name} {shown(ms)} ms" for name, ms in this_round.items()), file=sys.stderr)
        finally:
            portal.stop()
        still = Portal(args.portal_port, still=True, folder=scratch)
        try:
            for program in programs:
                idle[program.name] = measure_idle(program, still, scratch)
        finally:
            still.stop()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    report(programs, rounds, idle, args)


def report(programs, rounds, idle, args):
    names = [program.name for program in programs]
    by_name = {program.name: program for program in programs}
    native = by_name.get("pinefort")
    bare = by_name["bare window"]
    chromium = by_name.get("chromium --app")

    def series(name):
        return [this_round.get(name) for this_round in rounds]

    print(f"Measured {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())} on {os.cpu_count()} CPUs, "
          f"{os.uname().machine}, Linux {os.uname().release}, WebKitGTK "
          f"{version_of(['pkg-config', '--modversion', 'webkit2gtk-4.1'])}, "
          f"{version_of([args.chromium, '--version']) if args.chromium else 'no chromium'}; "
          f"Xvfb without a window manager; {args.runs} alternating rounds.")
    print()
    if native is None:
        print("The native client is not built in this tree yet: its column is empty.")
        print()
    print("| Figure | " + " | ".join(names) + " |")
    print("|---|" + "---|" * len(names))

    def row(label, values, digits=0):
        print(f"| {label} | " + " | ".join(shown(value, digits) for value in values) + " |")

    row("first GET /pinefort/, ms from fork (median)", [median(p.first_get) for p in programs])
    row("first paint, ms from fork (median)", [median(p.first_paint) for p in programs])
    print("| first paint, fastest - slowest ms | " + " | ".join(
        f"{min(p.first_paint):.0f} - {max(p.first_paint):.0f}" if p.first_paint else "-" for p in programs) + " |")
    row("PSS of the process tree, MiB (median)", [
        median(p.pss_kib) / 1024 if p.pss_kib else None for p in programs], 1)
    row("private memory (USS) of the process tree, MiB (median)", [
        median(p.uss_kib) / 1024 if p.uss_kib else None for p in programs], 1)
    row("processes in the tree", [median(p.processes) for p in programs])
    row("starts without a page in 20 s", [p.failures for p in programs])
    row("idle 10 s: wake-ups of the main thread (voluntary switches)",
        [idle[n]["main_voluntary"] if idle.get(n) else None for n in names])
    row("idle 10 s: involuntary switches of the main thread",
        [idle[n]["main_involuntary"] if idle.get(n) else None for n in names])
    row("idle 10 s: switches of all threads of the program's process",
        [idle[n]["threads"] if idle.get(n) else None for n in names])
    row("idle 10 s: CPU time of the whole tree, ms", [idle[n]["cpu_ms"] if idle.get(n) else None for n in names])
    print()

    if native is None:
        return
    print("| Ratio (pinefort against) | median / median | same-round median | goal | verdict |")
    print("|---|---|---|---|---|")

    def ratio_row(label, other, goal_text, goal):
        if other is None or not other.first_paint or not native.first_paint:
            print(f"| {label} | - | - | {goal_text} | not measured |")
            return
        ratio = median(native.first_paint) / median(other.first_paint)
        same = same_round_ratio(series("pinefort"), series(other.name))
        verdict = "met" if ratio <= goal else f"missed ({ratio:.2f})"
        print(f"| {label} | {ratio:.3f} | {shown(same, 3)} | {goal_text} | {verdict} |")

    ratio_row("first paint / bare window", bare, "<= 1.10", 1.10)
    ratio_row("first paint / chromium --app", chromium, "<= 1.00", 1.00)
    if native.pss_kib and bare.pss_kib:
        print(f"| PSS / bare window | {median(native.pss_kib) / median(bare.pss_kib):.3f} | - | - | - |")
    if chromium and native.pss_kib and chromium.pss_kib:
        print(f"| PSS / chromium --app | {median(native.pss_kib) / median(chromium.pss_kib):.3f} | - | - | - |")
    if native.uss_kib and bare.uss_kib:
        print(f"| USS / bare window | {median(native.uss_kib) / median(bare.uss_kib):.3f} | - | - | - |")
    wakeups = idle.get("pinefort")
    if wakeups:
        verdict = "met" if wakeups["main_voluntary"] == 0 else f"{wakeups['main_voluntary']} wake-ups"
        print(f"| idle wake-ups of the main thread in 10 s | {wakeups['main_voluntary']} | - | 0 | {verdict} |")


if __name__ == "__main__":
    main()
