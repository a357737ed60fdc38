"""A station's evening in a few minutes: Ravtune against a stand-in radio on a bad line.

soak.py [--minutes N] [--model MODEL] [--seed S] [--spoil PERCENT] [--set-every S] [BIN]

BIN is the build's bin directory with ravtune and ravtune-radiosim (default: build/bin of
this checkout). On a virtual X display of its own (a free :1xx, with openbox when it is
installed): a stand-in radio whose line spoils 3 % of its replies (`fault noisy 3`; --spoil
sets the share), a
symlink to its pseudo-terminal named as COM1, and Ravtune following it (`follow radio=1`)
and sharing it on a rigctld port, in a scratch profile directory with no memory file, so
start-up reads the radio's memories and writes RADIO.RVS. Then, for N minutes (default 2):
- two rigctld clients ask `f` and `m` twice a second (the latency of each `f` is kept);
- one client sets a frequency (`F`) and a mode (`M`) every 20 s (--set-every) and reads
  both back;
- clients connect and drop, and 4 KiB of garbage goes to the rigctld port now and then;
- the front panel's knob is turned every 10 s; the radio is switched off for 10 s every
  three minutes; the adapter is pulled once (unplug, symlink re-pointed at the new pty,
  the message box closed with Return five seconds later, as a person would);
- Memories > Read Radio is typed (Alt+M, R) every three minutes, away from the power
  switch and the adapter; any window that shows up during a pass is named in the report
  and closed with Return, and RADIO.RVS, which a finished pass writes, is compared with
  the stand-in's channels after each pass.
It samples the program's resident memory, descriptors, threads and CPU once a second.
Lost channels: RADIO.RVS (written after the start-up read, converted with
ravtune-convert) against the stand-in's channels. The knob, the power switch and the
port wait while a set is being read back, so a mismatch is the program's own.
The report's first lines are the figures the line is judged by: Read Radio passes that
stopped (no RADIO.RVS written, or a message) and passes with a channel not exact; values
read back wrong after a set; client errors per thousand requests while the radio was on.
Prints a report; fails only when something does not run. Not part of ctest or CI.
Needs Xvfb and xdotool; run it with /usr/bin/python3.
"""
import argparse
import csv
import os
import random
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

import bench_support
from bench_support import free_port, percentile, wire_lines

SRC = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MODES = ["USB", "LSB", "CW"]
MODE_DIGIT = {"LSB": "1", "USB": "2", "CW": "3", "FM": "4", "AM": "5", "FSK": "6"}
DIGIT_MODE = {"1": "LSB", "2": "USB", "3": "CW", "4": "FM", "5": "AM", "6": "RTTY", "7": "CW", "9": "RTTY"}


def log(message):
    print("soak %s: %s" % (time.strftime("%H:%M:%S"), message), file=sys.stderr, flush=True)


class Desktop(bench_support.Desktop):
    """The shared display, and the program's windows on it through xdotool."""

    def xdotool(self, *args):
        done = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=20)
        return done.stdout.split()

    def windows(self, pid):
        """{window id: title} of the program's visible windows."""
        found = {}
        for wid in self.xdotool("search", "--onlyvisible", "--pid", str(pid), "--name", "."):
            name = subprocess.run(["xdotool", "getwindowname", wid], env=self.env, capture_output=True,
                                  text=True, timeout=10).stdout.strip()
            found[wid] = name
        return found


class Radio:
    """ravtune-radiosim with its control input: one line in, one line out."""

    def __init__(self, bin_dir, model, memories, wire):
        self.proc = subprocess.Popen([os.path.join(bin_dir, "ravtune-radiosim"), "--model", model, "--memories",
                                      memories, "--log", wire], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.device = self.proc.stdout.readline().strip()
        if not self.device.startswith("/dev/"):
            raise SystemExit("soak: the stand-in radio did not start (%r)" % self.device)

    def control(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline().strip()
        if answer.startswith("error") or not answer:
            raise SystemExit("soak: the stand-in radio refused %r: %r" % (line, answer))
        return answer

    def close(self):
        self.proc.terminate()
        self.proc.wait()


class Rig:
    """A rigctld connection: send a request, read a given number of lines."""

    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=30)
        self.buffer = b""

    def ask(self, request, lines):
        """The reply's lines; a reply that is one RPRT line ends early."""
        self.sock.sendall(request.encode() + b"\n")
        got = []
        while len(got) < lines:
            while b"\n" not in self.buffer:
                chunk = self.sock.recv(4096)
                if not chunk:
                    raise OSError("connection closed")
                self.buffer += chunk
            line, self.buffer = self.buffer.split(b"\n", 1)
            got.append(line.decode("latin-1"))
            if got[-1].startswith("RPRT"):
                break
        return got

    def close(self):
        self.sock.close()


class Soak:
    def __init__(self, args):
        self.args = args
        self.stop = threading.Event()
        # Held by the set-and-read-back client and by every front-panel or port change,
        # so no read-back is spoilt by the panel.
        self.panel_lock = threading.Lock()
        self.lock = threading.Lock()
        self.latencies = []
        self.poll_errors = []
        self.requests = []  # when each client request was sent (monotonic)
        self.sets = 0
        self.set_refused = []
        self.mismatches = []
        self.readback_errors = []
        self.churns = 0
        self.garbage = 0
        self.garbage_answers = 0
        self.samples = []
        self.events = []
        self.windows_seen = []
        # (start, end) of the times the radio was off or its port gone, for sorting the
        # clients' errors into expected and not.
        self.away = []
        self.knobs = 0
        self.passes = []  # (typed at, stopped, channels exact, what)

    def error(self, where, what):
        self.poll_errors.append((time.monotonic(), "%s: %s" % (where, what)))

    def away_at(self, t):
        """Whether t fell while the radio was off or its port gone (plus 3 s to notice)."""
        return any(start <= t <= (end if end else float("inf")) + 3 for start, end in self.away)

    def note(self, what):
        log(what)
        self.events.append("%5.0f s  %s" % (time.monotonic() - self.t0, what))

    # --- clients -------------------------------------------------------------------------
    def poller(self):
        rig = None
        next_at = time.monotonic()
        while not self.stop.is_set():
            try:
                if rig is None:
                    rig = Rig(self.port)
                start = time.perf_counter()
                sent = time.monotonic()
                f = rig.ask("f", 1)
                took = (time.perf_counter() - start) * 1000
                m = rig.ask("m", 2)
                with self.lock:
                    self.requests += [sent, sent]
                    self.latencies.append((took, time.monotonic() - self.t0))
                    for request, reply in (("f", f), ("m", m)):
                        if reply[0].startswith("RPRT"):
                            self.error(request, reply[0])
            except OSError as e:
                with self.lock:
                    self.error("connection", e)
                if rig:
                    rig.close()
                rig = None
            next_at += 0.5
            if next_at < time.monotonic():  # held up: carry on twice a second, no burst
                next_at = time.monotonic() + 0.5
            self.stop.wait(max(0.0, next_at - time.monotonic()))
        if rig:
            rig.close()

    def setter(self, rng):
        rig = None
        while not self.stop.wait(self.args.set_every):
            hz = rng.randrange(7000000, 7300000, 10)
            mode = MODES[self.sets % len(MODES)]
            with self.panel_lock:
                try:
                    if rig is None:
                        rig = Rig(self.port)
                    self.sets += 1
                    sent = time.monotonic()
                    answers = [rig.ask("F %d" % hz, 1)[0], rig.ask("M %s 0" % mode, 1)[0]]
                    with self.lock:
                        self.requests += [sent, sent]
                        for request, answer in (("F", answers[0]), ("M", answers[1])):
                            if answer.startswith("RPRT") and answer != "RPRT 0":
                                self.error(request, answer)
                    if answers != ["RPRT 0", "RPRT 0"]:
                        self.set_refused.append("F %d / M %s: %s" % (hz, mode, " / ".join(answers)))
                        continue
                    sent = time.monotonic()
                    f = rig.ask("f", 1)[0]
                    m = rig.ask("m", 2)[0]
                    with self.lock:
                        self.requests += [sent, sent]
                        for request, answer in (("f", f), ("m", m)):
                            if answer.startswith("RPRT"):
                                self.error(request, answer)
                    if f.startswith("RPRT") or m.startswith("RPRT"):
                        self.readback_errors.append("after F %d, M %s: %s / %s" % (hz, mode, f, m))
                    elif f != str(hz) or m != mode:
                        self.mismatches.append("set %d %s, read back %s %s" % (hz, mode, f, m))
                except OSError as e:
                    self.readback_errors.append("connection: %s" % e)
                    if rig:
                        rig.close()
                    rig = None
        if rig:
            rig.close()

    def churner(self, rng):
        """Clients that connect and drop: some at once, some mid-request, some after a reply."""
        while not self.stop.wait(rng.uniform(2, 6)):
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=10) as s:
                    kind = self.churns % 3
                    if kind == 1:
                        s.sendall(b"f\nm\nF 70")
                    elif kind == 2:
                        s.sendall(b"f\n")
                        s.recv(256)
                self.churns += 1
            except OSError as e:
                self.error("churn", e)

    def garbler(self, rng):
        """4 KiB of random bytes now and then, the answer read for a second."""
        while not self.stop.wait(rng.uniform(20, 40)):
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=10) as s:
                    s.sendall(bytes(rng.randrange(256) for _ in range(4096)))
                    s.settimeout(1)
                    try:
                        while s.recv(65536):
                            self.garbage_answers += 1
                    except socket.timeout:
                        pass
                self.garbage += 1
            except OSError as e:
                self.error("garbage", e)

    # --- the program's figures --------------------------------------------------------------
    def sample(self):
        pid = self.app.pid
        try:
            with open("/proc/%d/status" % pid) as f:
                status = dict(line.split(":", 1) for line in f if ":" in line)
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            fds = len(os.listdir("/proc/%d/fd" % pid))
        except (OSError, ValueError):
            return None
        return {"t": time.monotonic(), "rss_kb": int(status["VmRSS"].split()[0]),
                "threads": int(status["Threads"]), "fds": fds,
                "cpu_s": (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")}

    def sampler(self):
        while not self.stop.is_set():
            s = self.sample()
            if s:
                self.samples.append(s)
            self.stop.wait(1)

    # --- the front panel, the port and the menu ------------------------------------------
    def panel(self, line):
        with self.panel_lock:
            return self.radio.control(line)

    def read_radio(self):
        frame = [w for w, name in self.desktop.windows(self.app.pid).items() if name.startswith("Ravtune")]
        if not frame:
            self.note("Read Radio: no frame window found")
            return
        rvs = os.path.join(self.work, "RADIO.RVS")
        written = os.stat(rvs).st_mtime_ns if os.path.exists(rvs) else None
        before = set(self.desktop.windows(self.app.pid))
        started = time.monotonic() - self.t0
        mark = len(wire_lines(self.wire))
        self.desktop.xdotool("windowactivate", "--sync", frame[0])
        self.desktop.xdotool("key", "--delay", "150", "alt+m", "r")
        asked = time.monotonic()
        last, reads = None, 0
        while not self.stop.is_set():
            lines = wire_lines(self.wire)
            fresh = sum(1 for line in lines[mark:] if line.lower().startswith("mr"))
            mark = len(lines)
            now = time.monotonic()
            if fresh:
                reads += fresh
                last = now
            if last is None and now - asked > 15:
                break
            if last is not None and now - last > 3:
                break
            time.sleep(0.2)
        time.sleep(1)
        new = {w: n for w, n in self.desktop.windows(self.app.pid).items() if w not in before}
        # A message box (the radio not answering, channels not read) is read and closed,
        # as a person would, so the next pass can be typed.
        for w in new:
            self.desktop.xdotool("windowactivate", "--sync", w)
            self.desktop.xdotool("key", "Return")
        now_written = os.stat(rvs).st_mtime_ns if os.path.exists(rvs) else None
        stopped = bool(new) or now_written is None or now_written == written
        exact = None
        if now_written is not None and now_written != written:
            exact = compare_memories(self.args.bin, rvs, self.channels, self.work)
        self.passes.append((started, stopped, exact))
        self.note("Read Radio (typed at %.0f s): %d memory reads%s; new windows: %s; %s" % (
            started, reads, "" if last is None else " in %.1f s" % (last - asked),
            ", ".join(repr(n) for n in new.values()) or "none",
            "stopped (RADIO.RVS not written)" if stopped and exact is None else (exact or "")))
        self.windows_seen.extend(new.values())

    def pull_port(self):
        with self.panel_lock:
            self.radio.control("unplug")
            self.away.append((time.monotonic(), None))
            os.remove(self.link)
            self.note("port pulled")
            time.sleep(3)
            device = self.radio.control("replug")
            os.symlink(device, self.link)
            self.away[-1] = (self.away[-1][0], time.monotonic())
            self.note("port back (%s)" % device)
        # A person reads the box for a few seconds, then closes it with Return.
        time.sleep(5)
        boxes = [w for w, n in self.desktop.windows(self.app.pid).items() if n == "ERROR"]
        for w in boxes:
            self.desktop.xdotool("windowactivate", "--sync", w)
            self.desktop.xdotool("key", "Return")
        self.note("%d message box(es) closed" % len(boxes))

    # --- the run ---------------------------------------------------------------------------
    def run(self):
        args = self.args
        rng = random.Random(args.seed)
        self.work = tempfile.mkdtemp(prefix="ravtune-soak-")
        self.wire = os.path.join(self.work, "wire.log")
        self.desktop = Desktop()
        self.radio = None
        self.app = None
        threads = []
        try:
            channels = {ch: (rng.randrange(1800000, 29700000, 100), rng.choice("123")) for ch in range(0, 100, 3)}
            self.channels = channels
            memories = os.path.join(self.work, "standin-memories.txt")
            with open(memories, "w") as f:
                for ch, (hz, mode) in sorted(channels.items()):
                    f.write("%d %d %s\n" % (ch, hz, mode))
            self.radio = Radio(args.bin, args.model, memories, self.wire)
            self.radio.control("fault noisy %d" % args.spoil)
            self.link = os.path.join(self.work, "radio")
            os.symlink(self.radio.device, self.link)
            self.port = free_port()
            with open(os.path.join(self.work, "RAVTUNE.INI"), "w", newline="") as f:
                f.write("[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=0\r\ncountry=USA\r\n"
                        "rtty_freq=MARK\r\nfollow radio=1\r\nrigctld port=%d\r\n[ports]\r\nCOM1=%s\r\n"
                        % (self.port, self.link))
            os.makedirs(os.path.join(self.work, "config"))
            env = dict(self.desktop.env, TZ="UTC", RAVTUNE_PROFILE_DIR=os.path.join(self.work, "config"))
            trace = ["--trace", os.path.join(self.work, "trace.log")] if args.keep else []
            self.app = subprocess.Popen([os.path.join(args.bin, "ravtune"), *trace], cwd=self.work, env=env,
                                        stdout=open(os.path.join(self.work, "app.out"), "w"),
                                        stderr=subprocess.STDOUT)
            log("scratch %s, display %s, rigctld port %d" % (self.work, self.desktop.name, self.port))
            startup = time.monotonic()
            rvs = os.path.join(self.work, "RADIO.RVS")
            while not os.path.exists(rvs):
                if self.app.poll() is not None:
                    raise SystemExit("soak: ravtune ended during start-up (status %d)" % self.app.returncode)
                if time.monotonic() - startup > 180:
                    log("no RADIO.RVS after 180 s of start-up")
                    break
                time.sleep(0.5)
            startup_s = time.monotonic() - startup
            time.sleep(1)
            lost = compare_memories(args.bin, rvs, channels, self.work)
            # Start-up windows (a message about channels not read would be one).
            startup_windows = sorted(self.desktop.windows(self.app.pid).values())

            self.t0 = time.monotonic()
            end = self.t0 + args.minutes * 60
            first = self.sample()
            workers = [self.sampler, self.poller, self.poller, lambda: self.setter(random.Random(rng.random())),
                       lambda: self.churner(random.Random(rng.random())),
                       lambda: self.garbler(random.Random(rng.random()))]
            for w in workers:
                threads.append(threading.Thread(target=w, daemon=True))
                threads[-1].start()

            # The schedule: seconds from the start; off and Read Radio every three minutes, a
            # pass (some 20 to 40 s) well clear of the power switch and the adapter.
            seconds = int(args.minutes * 60)
            plan = [(t, "knob") for t in range(10, seconds, 10)]
            plan += [(t, "off") for t in range(120, seconds - 15, 180)]
            reads = list(range(25, seconds - 60, 180))
            plan += [(t, "read") for t in reads]
            pull = int(seconds * 0.6)
            while any(r - 10 <= pull <= r + 80 for r in reads) or any(o - 15 <= pull <= o + 15 for o in
                                                                       range(120, seconds - 15, 180)):
                pull += 10
            plan.append((pull, "pull"))
            plan.sort()
            for at, what in plan:
                wait = self.t0 + at - time.monotonic()
                if wait > 0:
                    time.sleep(wait)
                if self.app.poll() is not None:
                    self.note("ravtune ended (status %d)" % self.app.returncode)
                    break
                if what == "knob":
                    self.panel("knob A %d" % rng.randrange(14000000, 14350000, 10))
                    self.knobs += 1
                elif what == "off":
                    self.panel("off")
                    self.away.append((time.monotonic(), None))
                    self.note("radio off")
                    time.sleep(10)
                    self.panel("on")
                    self.away[-1] = (self.away[-1][0], time.monotonic())
                    self.note("radio on")
                elif what == "read":
                    self.read_radio()
                elif what == "pull":
                    self.pull_port()
            time.sleep(max(0.0, end - time.monotonic()))
            self.stop.set()
            for t in threads:
                t.join(30)
            last = self.sample()
            self.report(first, last, lost, startup_s, startup_windows)
        finally:
            self.stop.set()
            if self.app and self.app.poll() is None:
                self.app.terminate()
                try:
                    self.app.wait(10)
                except subprocess.TimeoutExpired:
                    self.app.kill()
                    self.app.wait()
            if self.radio:
                self.radio.close()
            self.desktop.close()
            if args.keep:
                log("scratch kept: %s" % self.work)
            else:
                shutil.rmtree(self.work, ignore_errors=True)

    def report(self, first, last, lost, startup_s, startup_windows):
        print("Ravtune soak: %s, %.1f min, noisy line (%d %% of replies spoilt), seed %d" % (
            self.args.model, self.args.minutes, self.args.spoil, self.args.seed))
        stopped = sum(1 for _, s, _ in self.passes if s)
        inexact = sum(1 for _, s, e in self.passes if not s and (e is None or not memories_exact(e)))
        on = [t for t in self.requests if not self.away_at(t)]
        on_errors = [what for t, what in self.poll_errors if not self.away_at(t)]
        print("Read Radio passes: %d; stopped: %d; finished with a channel not exact: %d" % (
            len(self.passes), stopped, inexact))
        print("set/read-backs: %d; read back wrong: %d; read-back errors: %d" % (
            self.sets, len(self.mismatches), len(self.readback_errors)))
        refused = [what for what in on_errors if "RPRT" in what]
        per_k = (lambda n: 1000.0 * n / len(on)) if on else (lambda n: float("nan"))
        print("client errors with the radio on: %d in %d requests (%.2f per 1000); RPRT errors %d (%.2f per "
              "1000), connections timed out or dropped %d" % (len(on_errors), len(on), per_k(len(on_errors)),
                                                              len(refused), per_k(len(refused)),
                                                              len(on_errors) - len(refused)))
        if first and last:
            rss = [s["rss_kb"] / 1024 for s in self.samples]
            wall = last["t"] - first["t"]
            print("memory (RSS, MB): start %.1f, max %.1f, end %.1f (%d samples)" % (
                first["rss_kb"] / 1024, max(rss), last["rss_kb"] / 1024, len(rss)))
            print("descriptors: %d at start, %d at end; threads: %d at start, %d at end" % (
                first["fds"], last["fds"], first["threads"], last["threads"]))
            print("CPU: %.2f %% of wall (%.1f s in %.0f s)" % (
                100 * (last["cpu_s"] - first["cpu_s"]) / wall, last["cpu_s"] - first["cpu_s"], wall))
        else:
            print("ravtune was gone at the end: no final figures")
        lat = sorted(ms for ms, _ in self.latencies)
        worst = max(self.latencies, default=(float("nan"), 0))
        print("rigctld `f` latency (ms): median %.1f, p95 %.1f, max %.1f at %.0f s (%d polls)" % (
            percentile(lat, 0.5), percentile(lat, 0.95), worst[0], worst[1], len(lat)))
        expected = [what for t, what in self.poll_errors if self.away_at(t)]
        unexpected = [what for t, what in self.poll_errors if not self.away_at(t)]
        print("client errors while the radio was off or its port gone: %d%s" % (len(expected), summarise(expected)))
        print("client errors otherwise: %d%s" % (len(unexpected), summarise(unexpected)))
        for start, end, whats in spans([(t - self.t0, what) for t, what in self.poll_errors if not self.away_at(t)]):
            print("  %5.0f s to %5.0f s: %d%s" % (start, end, len(whats), summarise(whats)))
        print("sets: %d; mismatches: %d; refused: %d; read-back errors: %d" % (
            self.sets, len(self.mismatches), len(self.set_refused), len(self.readback_errors)))
        for line in self.mismatches + self.set_refused + self.readback_errors:
            print("  " + line)
        print("knob turns: %d; churning clients: %d; garbage sends: %d (%d answers read)" % (
            self.knobs, self.churns, self.garbage, self.garbage_answers))
        print("start-up memory read: %.0f s; %s" % (startup_s, lost))
        print("windows after start-up: %s" % (", ".join(repr(n) for n in startup_windows) or "none"))
        print("windows opened by Read Radio: %s" % (", ".join(repr(n) for n in self.windows_seen) or "none"))
        print("events:")
        for e in self.events:
            print("  " + e)


def spans(timed, gap=3.0):
    """Errors grouped into runs no more than gap seconds apart: (first, last, [what])."""
    runs = []
    for t, what in sorted(timed, key=lambda x: x[0]):
        if runs and t - runs[-1][1] <= gap:
            runs[-1][1] = t
            runs[-1][2].append(what)
        else:
            runs.append([t, t, [what]])
    return runs


def summarise(items):
    if not items:
        return ""
    counts = {}
    for i in items:
        counts[i] = counts.get(i, 0) + 1
    return " (" + "; ".join("%d x %s" % (n, i) for i, n in sorted(counts.items(), key=lambda x: -x[1])[:5]) + ")"


def memories_exact(text):
    """Whether compare_memories found every channel as the stand-in holds it."""
    return text.startswith("lost channels: 0 of") and "; wrong: 0;" in text and text.endswith("radio has empty: 0")


def compare_memories(bin_dir, rvs, channels, work):
    """The start-up read's RADIO.RVS against the stand-in's channels."""
    if not os.path.exists(rvs):
        return "lost channels: unknown (no RADIO.RVS written)"
    out = os.path.join(work, "radio.csv")
    done = subprocess.run([os.path.join(bin_dir, "ravtune-convert"), rvs, out], capture_output=True, text=True)
    if done.returncode != 0:
        return "lost channels: unknown (ravtune-convert: %s)" % done.stderr.strip()
    stored = {}
    with open(out, newline="") as f:
        for row in csv.DictReader(f):
            stored[int(row["Location"])] = row
    blank, wrong = [], []
    for ch, (hz, digit) in sorted(channels.items()):
        row = stored.get(ch)
        if row is None or not row["Frequency"] or float(row["Frequency"]) == 0:
            blank.append(ch)
            continue
        mhz = "%.6f" % (hz / 1e6)
        if row["Frequency"] != mhz or row["Mode"] != DIGIT_MODE[digit]:
            wrong.append("%d: %s %s, radio %s %s" % (ch, row["Frequency"], row["Mode"], mhz, DIGIT_MODE[digit]))
    extra = [ch for ch, row in stored.items() if ch not in channels and row["Frequency"]
             and float(row["Frequency"]) != 0]
    return "lost channels: %d of %d%s; wrong: %d%s; filled that the radio has empty: %d" % (
        len(blank), len(channels), " (%s)" % " ".join(map(str, blank)) if blank else "", len(wrong),
        " (%s)" % "; ".join(wrong) if wrong else "", len(extra))


def main():
    parser = argparse.ArgumentParser(description="Soak Ravtune against a stand-in radio on a noisy line.")
    parser.add_argument("bin", nargs="?", default=os.path.join(SRC, "build", "bin"),
                        help="the bin directory with ravtune and ravtune-radiosim (default: build/bin)")
    parser.add_argument("--minutes", type=float, default=2)
    parser.add_argument("--model", default="ts850s")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--set-every", type=float, default=20, help="seconds between a client's set/read-backs")
    parser.add_argument("--spoil", type=int, default=3, help="share of the radio's replies the line spoils, in %%")
    parser.add_argument("--keep", action="store_true", help="keep the scratch directory, with the program's trace")
    args = parser.parse_args()
    args.bin = os.path.abspath(args.bin)
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            raise SystemExit("soak: %s missing (scripts/install-deps)" % tool)
    for program in ("ravtune", "ravtune-radiosim", "ravtune-convert"):
        if not os.access(os.path.join(args.bin, program), os.X_OK):
            raise SystemExit("soak: no %s in %s (build first)" % (program, args.bin))
    Soak(args).run()


if __name__ == "__main__":
    main()
