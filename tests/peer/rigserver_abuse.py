"""Abuse of Ravtune's rigctld-compatible server: each case then proves that a well-behaved
client still gets its answer and that nothing of the bad input reached the radio (the
stand-in radio's wire log gains no command other than status reads).

rigserver_abuse.py PORT WIRE_LOG
"""
import re
import socket
import sys

PORT = int(sys.argv[1])
WIRE = sys.argv[2]


def connect():
    return socket.create_connection(("127.0.0.1", PORT), timeout=30)


def ask(sock, line):
    """Sends one line and reads one plain reply line."""
    sock.sendall(line.encode() + b"\n")
    return read_line(sock)


def read_line(sock):
    out = b""
    while not out.endswith(b"\n"):
        chunk = sock.recv(1)
        if not chunk:
            raise AssertionError("connection closed before a reply: %r" % out)
        out += chunk
    return out.decode("latin-1").rstrip("\n")


def wire_lines():
    with open(WIRE, encoding="latin-1") as f:
        return f.read().splitlines()


def good_client_answers(case):
    with connect() as s:
        reply = ask(s, "f")
    if not re.fullmatch(r"[0-9]+", reply):
        raise AssertionError("%s: a good client's f got %r" % (case, reply))


def nothing_sent_since(before, case):
    # The good client's "f" reads the status or the selected VFO's frequency.
    sent = [w for w in wire_lines()[before:] if w not in ("IF;", "FA;", "FB;")]
    if sent:
        raise AssertionError("%s: reached the radio: %r" % (case, sent))


def overlong_line():
    before = len(wire_lines())
    with connect() as s:
        # Would be a valid set if it were cut at the limit.
        s.sendall(b"F 7000000" + b" " * 2000 + b"\n")
        assert read_line(s) == "RPRT -1", "over-long line not refused"
        reply = ask(s, "f")
        assert re.fullmatch(r"[0-9]+", reply), "same client after it: %r" % reply
    nothing_sent_since(before, "over-long line")


def binary_garbage():
    before = len(wire_lines())
    garbage = bytes(range(256)) * 4 + b"\xff\xfe\x00T 1\x00\n\x00\x01F\x02\n\x80\x81\n"
    with connect() as s:
        s.sendall(garbage)
        s.sendall(b"+\\get_freq\n")
        lines = []
        while not (lines and lines[-1].startswith("RPRT")) or not any("Frequency" in l for l in lines):
            lines.append(read_line(s))
        refusals = [l for l in lines if l.startswith("RPRT -")]
        assert len(refusals) >= 3, "garbage lines not each refused: %r" % lines
    nothing_sent_since(before, "binary garbage")


def half_line():
    before = len(wire_lines())
    with connect() as s:
        s.sendall(b"F 7000000")  # and gone without its newline
    good_client_answers("half line")
    nothing_sent_since(before, "half line")


def vanishing_client():
    with connect() as s:
        s.sendall(b"\\dump_state\n" * 40 + b"f\n" * 20)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, b"\x01\x00\x00\x00\x00\x00\x00\x00")
    good_client_answers("vanishing client")


def client_over_the_limit():
    held = []
    try:
        for n in range(64):
            s = connect()
            held.append(s)
            reply = ask(s, "v")
            assert reply in ("VFOA", "VFOB", "MEM"), "client %d got %r" % (n + 1, reply)
        extra = connect()
        extra.settimeout(30)
        got = b""
        try:
            extra.sendall(b"f\n")
            while True:
                chunk = extra.recv(200)
                if not chunk:
                    break
                got += chunk
        except (ConnectionResetError, BrokenPipeError):
            pass
        assert got == b"RPRT -11 too many clients: Ravtune serves 64 at a time\n", \
            "the 65th client was served or not told why: %r" % got
        extra.close()
        # The sixty-four still work, and a place freed is taken again.
        assert re.fullmatch(r"[0-9]+", ask(held[0], "f"))
        held.pop().close()
    finally:
        for s in held:
            s.close()
    for _ in range(50):
        try:
            good_client_answers("after the 65th")
            return
        except AssertionError:
            pass  # the freed place may not have been seen yet
    good_client_answers("after the 65th")


CASES = [overlong_line, binary_garbage, half_line, vanishing_client, client_over_the_limit]

failed = 0
for case in CASES:
    try:
        case()
        print("ok   %s" % case.__name__)
    except Exception as e:  # report every case, then fail
        failed += 1
        import traceback
        traceback.print_exc()
        print("FAIL %s: %s" % (case.__name__, e))
sys.exit(1 if failed else 0)
