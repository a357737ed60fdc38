"""fldigi's use of a shared radio, timed as fldigi times it: "f" every 0.6 s, and now and
then a QSY ("F") followed by a mode set ("M"), over one connection. fldigi gives an
answer about 205 ms before it asks again; an answer later than that is late (fldigi
would have sent the request a second time and taken this answer for the next one).

fldigi_pattern.py PORT SECONDS [--patience-ms N] [--late-per-hundred N]
Prints the figures; exits 1 on a wrong answer, a connection lost, an answer later than
twice the patience, or more late answers than allowed (none unless told).
"""
import argparse
import socket
import sys
import time

QSY_EVERY_S = 12.0
POLL_EVERY_S = 0.6
# Frequencies fldigi users move between (the digital-mode calling frequencies).
QSY_TO = [14070000, 7040000, 10142000, 14074000, 3580000, 21070000]
MODES = ["USB", "PKTUSB", "LSB"]


class Client:
    def __init__(self, port: int):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=10)
        self.buffer = b""

    def ask(self, line: str):
        """Sends one request; its one answer line and the seconds it took."""
        start = time.monotonic()
        self.sock.sendall(line.encode() + b"\n")
        while b"\n" not in self.buffer:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("the server closed the connection")
            self.buffer += chunk
        answer, self.buffer = self.buffer.split(b"\n", 1)
        return answer.decode(errors="replace"), time.monotonic() - start


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(len(ordered) * p))] if ordered else 0.0


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("port", type=int)
    parser.add_argument("seconds", type=float)
    parser.add_argument("--patience-ms", type=float, default=205.0)
    parser.add_argument("--late-per-hundred", type=float, default=0.0)
    args = parser.parse_args()
    patience = args.patience_ms / 1000.0

    client = Client(args.port)
    times = {"f": [], "F": [], "M": []}
    late = []
    wrong = []
    end = time.monotonic() + args.seconds
    next_qsy = time.monotonic()
    qsy = 0
    while time.monotonic() < end:
        started = time.monotonic()
        requests = []
        if started >= next_qsy:
            requests.append(("F", f"F {QSY_TO[qsy % len(QSY_TO)]}"))
            requests.append(("M", f"M {MODES[qsy % len(MODES)]} -1"))
            qsy += 1
            next_qsy = started + QSY_EVERY_S
        requests.append(("f", "f"))
        for kind, line in requests:
            answer, took = client.ask(line)
            times[kind].append(took)
            if took > patience:
                late.append(f"{line!r} answered after {took * 1000:.0f} ms")
            good = answer.strip().isdigit() if kind == "f" else answer == "RPRT 0"
            if not good:
                wrong.append(f"{line!r} answered {answer!r}")
        rest = POLL_EVERY_S - (time.monotonic() - started)
        if rest > 0:
            time.sleep(rest)

    for kind, values in times.items():
        if values:
            print(f"{kind}: {len(values)} requests, median {percentile(values, 0.5) * 1000:.0f} ms, "
                  f"p95 {percentile(values, 0.95) * 1000:.0f} ms, longest {max(values) * 1000:.0f} ms")
    print(f"late (over {args.patience_ms:.0f} ms): {len(late)}; wrong answers: {len(wrong)}")
    for text in (late + wrong)[:20]:
        print("  " + text)
    answered = sum(len(values) for values in times.values())
    longest = max((max(values) for values in times.values() if values), default=0.0)
    too_late = len(late) > answered * args.late_per_hundred / 100.0 or longest > 2 * patience
    return 1 if wrong or too_late else 0


if __name__ == "__main__":
    sys.exit(main())
