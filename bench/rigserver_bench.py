"""Benchmark of Ravtune's shared radio (the rigctld-compatible server).

rigserver_bench.py BIN [--quick]

Against ravtune-radiosim (TS-850S) on a pseudo-terminal each time:
- the round trip of "f" through Ravtune with the fixed waits, with the fast link, and
  answered from the status cache (asked again within 250 ms);
- the same "f" through Debian's rigctld driving its own stand-in radio (rigctld -m 2009),
  asked past Hamlib's own cache;
- a whole poll (f, m, v, t and s sent together, as WSJT-X asks them) through each;
- one client polling f, m, v, t and s once a second: Ravtune's CPU time and the
  exchanges on the radio's wire per second.
Prints a Markdown table. Reports figures; fails only when something does not run.
"""
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

from bench_support import free_port

BIN = os.path.abspath(sys.argv[1])
QUICK = "--quick" in sys.argv
SRC = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SAMPLES = 4 if QUICK else 12
POLL_SECONDS = 4 if QUICK else 10


class Stand:
    """A stand-in radio on a pty, and what serves it on a TCP port."""

    def __init__(self, work, name):
        self.work = os.path.join(work, name)
        os.makedirs(self.work)
        self.wire = os.path.join(self.work, "wire.log")
        self.sim = subprocess.Popen([os.path.join(BIN, "ravtune-radiosim"), "--model", "ts850s", "--log", self.wire],
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.pty = self.sim.stdout.readline().strip()
        self.server = None

    def ravtune(self, port, fast, follow=False):
        with open(os.path.join(self.work, "RAVTUNE.INI"), "w", newline="") as f:
            f.write("[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=0\r\n"
                    "country=USA\r\nrtty_freq=MARK\r\nfast link=%d\r\nfollow radio=%d\r\n"
                    % (1 if fast else 0, 1 if follow else 0))
        shutil.copy(os.path.join(SRC, "fuzz/corpus/memory_set/three.rvs"), os.path.join(self.work, "RADIO.RVS"))
        env = dict(os.environ, RAVTUNE_COM1=self.pty, RAVTUNE_PROFILE_DIR=os.path.join(self.work, "config"),
                   QT_QPA_PLATFORM="offscreen")
        os.makedirs(os.path.join(self.work, "config"), exist_ok=True)
        self.server = subprocess.Popen([os.path.join(BIN, "ravtune"), "--rigctld-port", str(port)], cwd=self.work,
                                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return self.connect(port)

    def rigctld(self, port):
        self.server = subprocess.Popen(["rigctld", "-m", "2009", "-r", self.pty, "-s", "4800", "-T", "127.0.0.1",
                                        "-t", str(port)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return self.connect(port)

    def connect(self, port):
        for _ in range(300):
            try:
                s = socket.create_connection(("127.0.0.1", port), timeout=10)
                ask(s, "f")
                return s
            except OSError:
                time.sleep(0.1)
        raise SystemExit("bench: nothing answers on port %d" % port)

    def exchanges(self):
        with open(self.wire, encoding="latin-1") as f:
            return sum(1 for line in f)

    def cpu_seconds(self):
        # Time on the CPU in ns (finer than the clock ticks of /proc/PID/stat).
        with open("/proc/%d/schedstat" % self.server.pid) as f:
            return int(f.read().split()[0]) / 1e9

    def stop(self):
        for p in (self.server, self.sim):
            if p:
                p.terminate()
                p.wait()


def exchange(sock, line):
    """Sends one request and reads its one-line answer: (round trip in ms, the answer)."""
    start = time.perf_counter()
    sock.sendall(line.encode() + b"\n")
    got = b""
    while not got.endswith(b"\n"):
        chunk = sock.recv(256)
        if not chunk:
            raise SystemExit("bench: connection closed")
        got += chunk
    return (time.perf_counter() - start) * 1000, got


def ask(sock, line):
    """Sends a plain get and reads its one-line reply; the round trip in ms."""
    elapsed, got = exchange(sock, line)
    if not got.strip().isdigit():
        raise SystemExit("bench: %r answered %r" % (line, got))
    return elapsed


def spaced(sock, pause):
    """Round trips of f, each asked `pause` seconds after the last answer."""
    times = []
    for _ in range(SAMPLES):
        time.sleep(pause)
        times.append(ask(sock, "f"))
    return times


def poll_cycle(sock):
    """f m v t s sent at once; ms until all seven reply lines are in."""
    start = time.perf_counter()
    sock.sendall(b"f\nm\nv\nt\ns\n")
    got = b""
    while got.count(b"\n") < 7:
        chunk = sock.recv(4096)
        if not chunk:
            raise SystemExit("bench: connection closed")
        got += chunk
    if b"RPRT" in got:
        raise SystemExit("bench: the poll was refused: %r" % got)
    return (time.perf_counter() - start) * 1000


def spaced_polls(sock, pause):
    times = []
    for _ in range(SAMPLES):
        time.sleep(pause)
        times.append(poll_cycle(sock))
    return times


def poll(stand, sock):
    """One client asking f m v t s once a second: CPU and wire exchanges per second."""
    before_cpu, before_wire, start = stand.cpu_seconds(), stand.exchanges(), time.monotonic()
    for i in range(POLL_SECONDS):
        for line in ("f", "m", "v", "t", "s"):
            sock.sendall(line.encode() + b"\n")
        # m and s answer two lines each: seven lines in all.
        got = b""
        while got.count(b"\n") < 7:
            got += sock.recv(4096)
        time.sleep(max(0.0, start + i + 1 - time.monotonic()))
    wall = time.monotonic() - start
    return stand.cpu_seconds() - before_cpu, wall, (stand.exchanges() - before_wire) / wall


def row(name, times):
    return "| %s | %.2f ms | %.2f ms | %d |" % (name, statistics.median(times), min(times), len(times))


def main():
    if not shutil.which("rigctld"):
        raise SystemExit("bench: rigctld missing (libhamlib-utils)")
    work = tempfile.mkdtemp(prefix="ravtune-rigbench-")
    rows, stands = [], []
    try:
        fixed = Stand(work, "fixed")
        stands.append(fixed)
        s = fixed.ravtune(free_port(), fast=False)
        rows.append(row("Ravtune, fixed waits (status older than 250 ms)", spaced(s, 0.3)))
        rows.append(row("Ravtune, from the status cache (asked again at once)",
                        [ask(s, "f") for _ in range(SAMPLES * 4)]))
        polls = [row("Ravtune, fixed waits", spaced_polls(s, 0.3))]
        cpu, wall, per_second = poll(fixed, s)
        s.close()

        fast = Stand(work, "fast")
        stands.append(fast)
        s = fast.ravtune(free_port(), fast=True)
        rows.append(row("Ravtune, fast link (status older than 250 ms)", spaced(s, 0.3)))
        polls.append(row("Ravtune, fast link", spaced_polls(s, 0.3)))
        s.close()

        ref = Stand(work, "rigctld")
        stands.append(ref)
        s = ref.rigctld(free_port())
        # Past Hamlib's own cache of the frequency, so every f is an exchange too.
        rows.append(row("rigctld -m 2009 on the same stand-in radio", spaced(s, 1.1)))
        polls.append(row("rigctld -m 2009", spaced_polls(s, 1.1)))
        s.close()
    finally:
        for st in stands:
            st.stop()
        shutil.rmtree(work, ignore_errors=True)

    print("| round trip of `f` over TCP | median | shortest | samples |")
    print("|---|---:|---:|---:|")
    for r in rows:
        print(r)
    print()
    print("| a whole poll (f m v t s at once) over TCP | median | shortest | samples |")
    print("|---|---:|---:|---:|")
    for r in polls:
        print(r)
    print()
    print("| one client polling f, m, v, t, s every second (%d s) | measured |" % POLL_SECONDS)
    print("|---|---:|")
    print("| Ravtune CPU time | %.1f ms CPU / %.1f s = %.2f %% |" % (cpu * 1000, wall, cpu * 100 / wall))
    print("| exchanges on the radio's wire | %.2f a second |" % per_second)


if __name__ == "__main__":
    main()
