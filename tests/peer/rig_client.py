"""A minimal rigctld client for the shared-radio tests: sends lines, prints the replies.

rig_client.py PORT LINE...       sends each LINE with a newline
rig_client.py PORT --bytes HEX   sends raw bytes as they are, then a newline
Either way a "q" follows, so the server answers everything, closes the connection and
the reading ends there; the quit's own "RPRT 0" is left out of what is printed.
"""
import socket
import sys


def main() -> int:
    port = int(sys.argv[1])
    args = sys.argv[2:]
    if args[:1] == ["--bytes"]:
        payload = bytes.fromhex(args[1]) + b"\n"
    else:
        payload = "".join(a + "\n" for a in args).encode()
    with socket.create_connection(("127.0.0.1", port), timeout=30) as s:
        s.sendall(payload + b"q\n")
        out = b""
        while chunk := s.recv(65536):
            out += chunk
    quit_reply = b"RPRT 0\n"
    if not out.endswith(quit_reply):
        sys.stderr.write("no answer to the closing q\n")
        return 1
    sys.stdout.buffer.write(out[: -len(quit_reply)])
    return 0


if __name__ == "__main__":
    sys.exit(main())
