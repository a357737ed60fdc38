"""How quickly clients of the shared radio are answered while Ravtune follows the radio.

clients_bench.py BIN [--quick]

Against ravtune-radiosim (TS-850S) on a pseudo-terminal each time, as fldigi asks:
- the round trip of "f", one request 0.6 s after the last answer, through Ravtune with
  following on (fixed waits, then the fast link), next to Debian's rigctld -m 2009 on
  its own stand-in radio;
- the sets fldigi and WSJT-X make, each 0.6 s after the last answer: "F" (a QSY between
  two frequencies), "M" (USB and LSB in turn) and "T 0", through Ravtune with the fixed
  waits next to rigctld, against fldigi's patience (it sends again after about 205 ms);
- "f" against rigctld's median (the target is 0.7 of it);
- following on plus one client asking "f" once a second: the status reads ("IF;") on
  the radio's wire per second.
Prints a Markdown table. Reports figures; fails only when something does not run.
"""
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rigserver_bench as rb  # noqa: E402  (the stand-in and program launchers)

QUICK = "--quick" in sys.argv
SAMPLES = 15 if QUICK else 100
POLL_SECONDS = 8 if QUICK else 30
TARGET_P95_MS = 150
SET_TARGET_P95_MS = 205  # fldigi sends a set again when no answer came by then
F_TARGET_RATIO = 0.7     # of rigctld's median
SETS = {
    "F": ["F 7074000", "F 14074000"],
    "M": ["M USB 0", "M LSB 0"],
    "T": ["T 0"],
}


def p95(times):
    ordered = sorted(times)
    return ordered[min(len(ordered) - 1, int(round(0.95 * (len(ordered) - 1))))]


def unhurried(sock):
    times = []
    for _ in range(SAMPLES):
        time.sleep(0.6)
        times.append(rb.ask(sock, "f"))
    return times


def set_ms(sock, line):
    """Sends a set and reads its RPRT line; the round trip in ms."""
    elapsed, got = rb.exchange(sock, line)
    if got != b"RPRT 0\n":
        raise SystemExit("bench: %r answered %r" % (line, got))
    return elapsed


def sets(sock):
    """Each set fldigi makes, one 0.6 s after the last answer: round trips by letter."""
    times = {}
    for letter, lines in SETS.items():
        got = []
        for i in range(SAMPLES):
            time.sleep(0.6)
            got.append(set_ms(sock, lines[i % len(lines)]))
        times[letter] = got
    return times


def status_reads(stand):
    with open(stand.wire, encoding="latin-1") as f:
        return sum(1 for line in f if "IF;" in line)


def polled(stand, sock):
    """Following on, one client asking f each second: status reads a second."""
    before, start = status_reads(stand), time.monotonic()
    for i in range(POLL_SECONDS):
        rb.ask(sock, "f")
        time.sleep(max(0.0, start + i + 1 - time.monotonic()))
    return (status_reads(stand) - before) / (time.monotonic() - start)


def row(name, times, target):
    met = ("yes" if p95(times) <= TARGET_P95_MS else "no") if target else ""
    return "| %s | %.1f ms | %.1f ms | %.1f ms | %d | %s |" % (
        name, statistics.median(times), p95(times), max(times), len(times), met)


def set_row(name, times):
    cells = []
    for letter in SETS:
        t = times[letter]
        cells.append("%.1f / %.1f ms" % (statistics.median(t), p95(t)))
    met = "" if name.startswith("rigctld") else (
        "yes" if all(p95(times[k]) <= SET_TARGET_P95_MS for k in SETS) else "no")
    return "| %s | %s | %s |" % (name, " | ".join(cells), met)


def main():
    if not shutil.which("rigctld"):
        raise SystemExit("bench: rigctld missing (libhamlib-utils)")
    work = tempfile.mkdtemp(prefix="ravtune-clientbench-")
    rows, set_rows, stands = [], [], []
    medians = {}
    try:
        for fast in (False, True):
            stand = rb.Stand(work, "ravtune-fast" if fast else "ravtune")
            stands.append(stand)
            s = stand.ravtune(rb.free_port(), fast=fast, follow=True)
            time.sleep(2)  # past the start-up reads: following has begun
            name = "Ravtune, following on, %s" % ("fast link" if fast else "fixed waits")
            times = unhurried(s)
            medians[name] = statistics.median(times)
            rows.append(row(name, times, True))
            if not fast:
                per_second = polled(stand, s)
                set_rows.append(set_row(name, sets(s)))
            s.close()
            stand.stop()
        ref = rb.Stand(work, "rigctld")
        stands.append(ref)
        s = ref.rigctld(rb.free_port())
        times = unhurried(s)
        reference = statistics.median(times)
        rows.append(row("rigctld -m 2009 on the same stand-in radio", times, False))
        set_rows.append(set_row("rigctld -m 2009 on its own stand-in radio", sets(s)))
        s.close()
    finally:
        for st in stands:
            st.stop()
        shutil.rmtree(work, ignore_errors=True)

    print("| `f` one every 0.6 s over TCP | median | p95 | max | samples | p95 <= %d ms |" % TARGET_P95_MS)
    print("|---|---:|---:|---:|---:|---|")
    for r in rows:
        print(r)
    print()
    print("| `f` median against rigctld's (%.1f ms) | ratio | <= %.1f |" % (reference, F_TARGET_RATIO))
    print("|---|---:|---|")
    for name, median in medians.items():
        ratio = median / reference
        print("| %s | %.2f | %s |" % (name, ratio, "yes" if ratio <= F_TARGET_RATIO else "no"))
    print()
    print("| sets, one every 0.6 s (median / p95) | %s | every p95 <= %d ms |" % (
        " | ".join("`%s`" % k for k in SETS), SET_TARGET_P95_MS))
    print("|---|%s---|" % ("---:|" * len(SETS)))
    for r in set_rows:
        print(r)
    print()
    print("| following on, one client asking `f` each second (%d s) | measured | target |" % POLL_SECONDS)
    print("|---|---:|---|")
    print("| status reads (\"IF;\") on the radio's wire | %.2f a second | about 1 |" % per_second)


if __name__ == "__main__":
    main()
