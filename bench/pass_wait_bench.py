"""How long a client of the shared radio waits while a memory pass runs.

pass_wait_bench.py BIN

The program (BIN/ravtune) on a display of its own (Xvfb, openbox when there is one)
against ravtune-radiosim (TS-850S, 4800 baud) on a pseudo-terminal, sharing the radio;
one client asks "f" 0.6 s after each answer, as fldigi does. Memories > Read Radio is
typed, then Memories > New List and Load Radio (answered Yes), which writes every
channel and reads them back. For each pass: its length on the radio's wire, the
client's requests sent while it ran, and the longest wait for an answer, next to the
34.8 s a client waited when a pass held the radio to its end. Also says whether every
answer was a frequency. Prints a Markdown table. Needs Xvfb and xdotool; reports
figures, fails only when something does not run.
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench_support import Desktop, free_port, wire_lines  # noqa: E402

BIN = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else "build/dev"
SRC = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BEFORE_S = 34.8  # the longest wait through a Read Radio when a pass held the radio
TARGET_S = 1.0


class Client(threading.Thread):
    """Asks f 0.6 s after each answer; keeps (sent, waited, answer) for each."""

    def __init__(self, port):
        super().__init__(daemon=True)
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=120)
        self.asked = []
        self.stop = threading.Event()

    def run(self):
        pending = b""
        while not self.stop.is_set():
            sent = time.monotonic()
            self.sock.sendall(b"f\n")
            while b"\n" not in pending:
                chunk = self.sock.recv(256)
                if not chunk:
                    return
                pending += chunk
            line, pending = pending.split(b"\n", 1)
            self.asked.append((sent, time.monotonic() - sent, line.decode("latin-1")))
            time.sleep(0.6)


class WireWatch(threading.Thread):
    """When memory exchanges ("mr", "mw") came onto the radio's wire, by the clock here."""

    def __init__(self, path):
        super().__init__(daemon=True)
        self.path = path
        self.seen = []  # (time, memory exchanges so far)
        self.stop = threading.Event()

    def run(self):
        while not self.stop.is_set():
            lines = wire_lines(self.path)
            count = sum(1 for line in lines if line.lower().startswith(("mr", "mw")))
            self.seen.append((time.monotonic(), count))
            time.sleep(0.1)

    def span_after(self, start):
        """First and last time the count grew after start, once it has stood still 4 s."""
        while True:
            times = [(t, c) for t, c in self.seen if t >= start]
            grew = [times[i][0] for i in range(1, len(times)) if times[i][1] > times[i - 1][1]]
            if grew and time.monotonic() - grew[-1] > 4:
                return grew[0], grew[-1], times[-1][1] - times[0][1]
            if not grew and time.monotonic() - start > 30:
                return None
            time.sleep(0.2)


def xdotool(env, *args):
    done = subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True, timeout=30)
    return done.stdout.split()


def frame_window(env, pid):
    for _ in range(100):
        for wid in xdotool(env, "search", "--onlyvisible", "--pid", str(pid), "--name", "Ravtune"):
            return wid
        time.sleep(0.2)
    raise SystemExit("bench: no Ravtune window")


def keys(env, wid, *sequence):
    xdotool(env, "windowactivate", "--sync", wid)
    xdotool(env, "key", "--delay", "200", *sequence)


def measure(name, before, client, watch, start):
    span = watch.span_after(start)
    if span is None:
        return "| %s | did not start | | | | |" % name
    first, last, exchanges = span
    during = [(s, w, a) for s, w, a in client.asked if first - 0.1 <= s <= last]
    longest = max((w for _, w, _ in during), default=float("nan"))
    wrong = [a for _, _, a in during if not a.isdigit()]
    return "| %s | %.1f s (%d exchanges) | %d | %.2f s | %s | %s | %s |" % (
        name, last - first, exchanges, len(during), longest,
        "%d (%s)" % (len(wrong), ", ".join(sorted(set(wrong)))) if wrong else "0", before,
        "yes" if longest <= TARGET_S and not wrong else "no")


def main():
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            raise SystemExit("bench: %s missing" % tool)
    work = tempfile.mkdtemp(prefix="ravtune-passwait-")
    desktop = Desktop()
    procs = []
    try:
        wire = os.path.join(work, "wire.log")
        sim = subprocess.Popen([os.path.join(BIN, "ravtune-radiosim"), "--model", "ts850s", "--log", wire],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        procs.append(sim)
        pty = sim.stdout.readline().strip()
        port = free_port()
        with open(os.path.join(work, "RAVTUNE.INI"), "w", newline="") as f:
            f.write("[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=0\r\n"
                    "country=USA\r\nrtty_freq=MARK\r\nfollow radio=0\r\n")
        shutil.copy(os.path.join(SRC, "fuzz/corpus/memory_set/three.rvs"), os.path.join(work, "RADIO.RVS"))
        os.makedirs(os.path.join(work, "config"), exist_ok=True)
        env = dict(desktop.env, RAVTUNE_COM1=pty, RAVTUNE_PROFILE_DIR=os.path.join(work, "config"))
        app = subprocess.Popen([os.path.join(BIN, "ravtune"), "--rigctld-port", str(port)], cwd=work, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        procs.append(app)
        wid = frame_window(desktop.env, app.pid)
        client = None
        for _ in range(100):
            try:
                client = Client(port)
                break
            except OSError:
                time.sleep(0.2)
        if client is None:
            raise SystemExit("bench: nothing answers on port %d" % port)
        watch = WireWatch(wire)
        client.start()
        watch.start()
        time.sleep(3)

        rows = []
        start = time.monotonic()
        keys(desktop.env, wid, "alt+m", "r")
        rows.append(measure("Read Radio", "%.1f s" % BEFORE_S, client, watch, start))

        start = time.monotonic()
        keys(desktop.env, wid, "alt+m", "n")
        time.sleep(1)
        keys(desktop.env, wid, "alt+m", "l")
        time.sleep(1)
        xdotool(desktop.env, "key", "alt+y")
        rows.append(measure("Load Radio with its read-back", "up to 73 s (soak)", client, watch, start))
        client.stop.set()
        watch.stop.set()
    finally:
        for p in reversed(procs):
            p.terminate()
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                p.kill()
        desktop.close()
        shutil.rmtree(work, ignore_errors=True)

    print("| pass, TS-850S, a client asking `f` every 0.6 s | pass on the wire | requests during it | "
          "longest wait | answers not a frequency | longest wait before | within %.0f s |" % TARGET_S)
    print("|---|---:|---:|---:|---:|---:|---|")
    for r in rows:
        print(r)


if __name__ == "__main__":
    main()
