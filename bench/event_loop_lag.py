"""How long Ravtune's event loop keeps the window manager waiting while the radio is busy.

event_loop_lag.py [--quick] LABEL=BIN [LABEL=BIN ...]

For each build (BIN: its bin directory, with ravtune and ravtune-radiosim), on a virtual
X display of its own with openbox: a stand-in TS-850S on a pseudo-terminal, Ravtune
following it (`follow radio=1`) and sharing it on a rigctld port, in a scratch profile
directory. Meanwhile a _NET_WM_PING goes to Ravtune's frame every 20 ms; Qt answers it
from its event loop, so the time to each answer is the loop's lag as the window manager
sees it. Scenarios:
- following alone (for reference);
- following with two rigctld clients each asking f and m twice a second (as WSJT-X);
- Memories > Read Radio (typed Alt+M, R), from the pass's first memory read to 1.5 s
  after its last.
and, for the floor, an X client of this script's own that only answers pings.
Prints a Markdown table, the builds side by side. Reports figures; fails only when
something does not run. Needs Debian's python3-xlib (run it with /usr/bin/python3).
"""
import os
import select
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

from Xlib import X, Xatom, display, error, protocol

from bench_support import Desktop, free_port, percentile, wire_lines

QUICK = "--quick" in sys.argv
SRC = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PING_EVERY = 0.020
IDLE_SECONDS = 3 if QUICK else 10
CLIENT_SECONDS = 8 if QUICK else 30
# Openbox pings with small serial numbers; ours stay clear of them.
SERIAL_BASE = 0x40000000


class Lag:
    """Ping round trips in ms, and pings never answered."""

    def __init__(self, times, unanswered, seconds):
        self.times = sorted(times)
        self.unanswered = unanswered
        self.seconds = seconds

    def cell(self):
        if not self.times:
            return "no answer"
        return "%.1f / %.1f / %.1f" % (percentile(self.times, 0.5), percentile(self.times, 0.99), self.times[-1])

    def detail(self):
        return "%d pings in %.1f s%s" % (len(self.times), self.seconds,
                                         ", %d unanswered" % self.unanswered if self.unanswered else "")

    def met(self):
        return bool(self.times) and not self.unanswered and percentile(self.times, 0.99) <= 20 and self.times[-1] <= 50


class Pinger:
    """_NET_WM_PING to one client window; the answers come back on the root window."""

    # One series for every pinger, so no answer is taken for another's.
    serial = SERIAL_BASE

    def __init__(self, name, pid):
        self.d = display.Display(name)
        self.root = self.d.screen().root
        self.protocols = self.d.intern_atom("WM_PROTOCOLS")
        self.ping = self.d.intern_atom("_NET_WM_PING")
        self.pid_atom = self.d.intern_atom("_NET_WM_PID")
        # Qt answers to the root with StructureNotify|SubstructureRedirect; the window
        # manager holds Redirect, StructureNotify is free to share.
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        self.window = self.find(pid)

    def find(self, pid, seconds=30):
        """The top-level window of process pid that takes _NET_WM_PING."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            found = self.search(self.root, pid)
            if found is not None:
                return found
            time.sleep(0.2)
        raise SystemExit("lag bench: no window of Ravtune (pid %d) takes _NET_WM_PING" % pid)

    def search(self, window, pid):
        try:
            children = window.query_tree().children
        except error.XError:
            return None
        for child in children:
            try:
                owner = child.get_full_property(self.pid_atom, X.AnyPropertyType)
                protocols = child.get_wm_protocols() or []
                name = child.get_wm_name() or ""
            except error.XError:
                continue
            if owner and owner.value[0] == pid and self.ping in protocols and str(name).startswith("Ravtune"):
                return child
            deeper = self.search(child, pid)
            if deeper is not None:
                return deeper
        return None

    def run(self, until):
        """Pings every 20 ms until until() says so; returns the round trips (ms) of the
        pings sent meanwhile, and how many of them got no answer within a second after."""
        sent = {}
        times = []
        start = time.monotonic()
        next_send = start
        stop_at = None
        while True:
            now = time.monotonic()
            if stop_at is None and until(now):
                stop_at = now
            if stop_at is not None and (not sent or now > stop_at + 1.0):
                break
            if stop_at is None and now >= next_send:
                Pinger.serial += 1
                event = protocol.event.ClientMessage(window=self.window, client_type=self.protocols,
                                                     data=(32, [self.ping, Pinger.serial, self.window.id, 0, 0]))
                self.window.send_event(event, event_mask=0)
                self.d.flush()
                sent[Pinger.serial] = time.perf_counter()
                next_send += PING_EVERY
                if next_send < now:  # this process was held up: no burst to catch up
                    next_send = now + PING_EVERY
            wait = max(0.0, min(next_send - time.monotonic(), 0.005)) if stop_at is None else 0.005
            select.select([self.d], [], [], wait)
            while self.d.pending_events():
                event = self.d.next_event()
                if event.type != X.ClientMessage or event.client_type != self.protocols:
                    continue
                fmt, data = event.data
                to_root = getattr(event.window, "id", event.window) == self.root.id
                if fmt == 32 and data[0] == self.ping and to_root and data[1] in sent:
                    times.append((time.perf_counter() - sent.pop(data[1])) * 1000)
        return Lag(times, len(sent), time.monotonic() - start)

    def close(self):
        self.d.close()


def respond(name):
    """A client that does nothing but answer pings, as Qt does: the floor of what this
    machine, its X server and the pinger add. Runs until its standard input closes."""
    d = display.Display(name)
    root = d.screen().root
    window = root.create_window(0, 0, 100, 100, 0, X.CopyFromParent)
    ping = d.intern_atom("_NET_WM_PING")
    window.set_wm_protocols([ping])
    window.set_wm_name("Ravtune floor")
    window.change_property(d.intern_atom("_NET_WM_PID"), Xatom.CARDINAL, 32, [os.getpid()])
    window.map()
    d.flush()
    while True:
        ready, _, _ = select.select([d, sys.stdin], [], [])
        if sys.stdin in ready:
            return
        while d.pending_events():
            event = d.next_event()
            if event.type == X.ClientMessage and event.data[1][0] == ping:
                reply = protocol.event.ClientMessage(window=root, client_type=event.client_type, data=event.data)
                root.send_event(reply, event_mask=X.StructureNotifyMask | X.SubstructureRedirectMask)
                d.flush()


class Client(threading.Thread):
    """A rigctld client asking f and m twice a second, as WSJT-X polls."""

    def __init__(self, port):
        super().__init__(daemon=True)
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=10)
        self.stopping = threading.Event()
        self.polls = 0
        self.failure = None

    def lines(self, request, count):
        self.sock.sendall(request)
        got = b""
        while got.count(b"\n") < count:
            chunk = self.sock.recv(256)
            if not chunk:
                raise OSError("connection closed")
            got += chunk
        if b"RPRT" in got:
            raise OSError("%r refused: %r" % (request, got))

    def run(self):
        start = time.monotonic()
        try:
            while not self.stopping.is_set():
                self.lines(b"f\n", 1)
                self.lines(b"m\n", 2)
                self.polls += 1
                self.stopping.wait(max(0.0, start + self.polls * 0.5 - time.monotonic()))
        except OSError as e:
            self.failure = str(e)
        self.sock.close()


def measure(bin_dir):
    """The floor and the three scenarios against one build: {scenario: Lag}, and notes."""
    work = tempfile.mkdtemp(prefix="ravtune-lagbench-")
    desktop = Desktop()
    procs, clients, notes = [], [], []
    pinger = None
    try:
        wire = os.path.join(work, "wire.log")
        sim = subprocess.Popen([os.path.join(bin_dir, "ravtune-radiosim"), "--model", "ts850s", "--log", wire],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        procs.append(sim)
        pty = sim.stdout.readline().strip()
        port = free_port()
        with open(os.path.join(work, "RAVTUNE.INI"), "w", newline="") as f:
            f.write("[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=0\r\ncountry=USA\r\n"
                    "rtty_freq=MARK\r\nfollow radio=1\r\nrigctld port=%d\r\n" % port)
        # A memory file, so start-up loads it instead of reading the radio.
        shutil.copy(os.path.join(SRC, "fuzz/corpus/memory_set/three.rvs"), os.path.join(work, "RADIO.RVS"))
        os.makedirs(os.path.join(work, "config"))
        env = dict(desktop.env, TZ="UTC", RAVTUNE_COM1=pty, RAVTUNE_PROFILE_DIR=os.path.join(work, "config"))
        app = subprocess.Popen([os.path.join(bin_dir, "ravtune")], cwd=work, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        procs.insert(0, app)
        pinger = Pinger(desktop.name, app.pid)
        # Start-up's own exchanges over, and the rigctld port open.
        for _ in range(300):
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
                break
            except OSError:
                time.sleep(0.1)
        time.sleep(2)

        results = {}
        floor = subprocess.Popen([sys.executable, os.path.abspath(__file__), "--respond", desktop.name],
                                 stdin=subprocess.PIPE)
        floor_pinger = Pinger(desktop.name, floor.pid)
        end = time.monotonic() + IDLE_SECONDS
        results["floor"] = floor_pinger.run(lambda now: now >= end)
        floor_pinger.close()
        floor.stdin.close()
        floor.wait()

        end = time.monotonic() + IDLE_SECONDS
        results["idle"] = pinger.run(lambda now: now >= end)

        clients = [Client(port) for _ in range(2)]
        for c in clients:
            c.start()
        end = time.monotonic() + CLIENT_SECONDS
        results["clients"] = pinger.run(lambda now: now >= end)
        for c in clients:
            c.stopping.set()
            c.join(5)
            if c.failure:
                notes.append("a rigctld client failed: %s" % c.failure)
        notes.append("rigctld clients: %d polls of f and m answered" % sum(c.polls for c in clients))

        # Read Radio from the menu, as a person types it; the pass is timed on the wire,
        # from its first memory read to its last (following keeps talking after it).
        time.sleep(1.5)
        before = len(wire_lines(wire))
        subprocess.run(["xdotool", "windowactivate", "--sync", str(pinger.window.id)], env=desktop.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
        subprocess.run(["xdotool", "key", "--delay", "150", "alt+m", "r"], env=desktop.env, timeout=10)
        state = {"first": None, "last": None, "seen": before, "reads": 0, "asked": time.monotonic()}

        def pass_over(now):
            lines = wire_lines(wire)
            fresh = [line for line in lines[state["seen"]:] if line.lower().startswith("mr")]
            state["seen"] = len(lines)
            if fresh:
                state["reads"] += len(fresh)
                state["last"] = now
                if state["first"] is None:
                    state["first"] = now
            if state["first"] is None:
                if now - state["asked"] > 15:
                    raise SystemExit("lag bench: Read Radio sent no memory read within 15 s")
                return False
            # A pass waits at most a few hundred ms between reads.
            return now - state["last"] > 1.5

        # Pings before the first read are left out: measure from the first read on.
        while state["first"] is None:
            pass_over(time.monotonic())
            time.sleep(0.01)
        results["read"] = pinger.run(pass_over)
        notes.append("Read Radio: %d memory reads in %.1f s" % (state["reads"], state["last"] - state["first"]))
        return results, notes
    finally:
        for c in clients:
            c.stopping.set()
        if pinger:
            pinger.close()
        for p in procs:
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        desktop.close()
        shutil.rmtree(work, ignore_errors=True)


def main():
    if sys.argv[1:2] == ["--respond"]:
        respond(sys.argv[2])
        return
    builds = [a.split("=", 1) for a in sys.argv[1:] if not a.startswith("--")]
    if not builds or any(len(b) != 2 for b in builds):
        raise SystemExit("usage: event_loop_lag.py [--quick] LABEL=BIN [LABEL=BIN ...]")
    for tool in ("Xvfb", "openbox", "xdotool"):
        if not shutil.which(tool):
            raise SystemExit("lag bench: %s missing (scripts/install-deps)" % tool)
    measured = []
    for label, bin_dir in builds:
        print("lag bench: %s (%s)..." % (label, bin_dir), file=sys.stderr)
        measured.append((label, *measure(os.path.abspath(bin_dir))))

    scenarios = [
        ("floor: an X client that only answers pings (%d s)" % IDLE_SECONDS, "floor"),
        ("following a TS-850S alone (%d s)" % IDLE_SECONDS, "idle"),
        ("following, two rigctld clients polling f and m twice a second (%d s)" % CLIENT_SECONDS, "clients"),
        ("Memories > Read Radio, TS-850S, fixed waits (the whole pass)", "read"),
    ]
    print("| event loop lag: _NET_WM_PING answered, p50 / p99 / max (ms) | %s | target | met (last column) |" %
          " | ".join(label for label, _, _ in measured))
    print("|---|%s---|---|" % ("---:|" * len(measured)))
    for name, key in scenarios:
        target = "" if key in ("floor", "idle") else "p99 <= 20, max <= 50"
        met = "" if key in ("floor", "idle") else ("yes" if measured[-1][1][key].met() else "NO")
        print("| %s | %s | %s | %s |" % (name, " | ".join(r[key].cell() for _, r, _ in measured), target, met))
    print()
    for label, results, notes in measured:
        counts = "; ".join("%s: %s" % (key, results[key].detail()) for _, key in scenarios)
        print("- %s: %s; %s." % (label, counts, "; ".join(notes)))


if __name__ == "__main__":
    main()
