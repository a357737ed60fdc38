"""What the benchmark scripts share: a display with a window manager, a free TCP port,
the stand-in radio's wire log, percentiles."""
import os
import random
import shutil
import socket
import subprocess
import time


def percentile(sorted_values, share):
    """Nearest-rank percentile of an ascending list."""
    if not sorted_values:
        return float("nan")
    rank = max(1, int(-(-share * len(sorted_values) // 1)))
    return sorted_values[min(rank, len(sorted_values)) - 1]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wire_lines(path):
    """The commands the stand-in radio logged (--log), one a line; none before it wrote any."""
    try:
        with open(path, encoding="latin-1") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


class Desktop:
    """Xvfb on a free :1xx display, with openbox when there is one."""

    def __init__(self):
        for number in random.sample(range(100, 200), 100):
            if not os.path.exists("/tmp/.X%d-lock" % number) and not os.path.exists("/tmp/.X11-unix/X%d" % number):
                break
        self.name = ":%d" % number
        self.procs = [subprocess.Popen(["Xvfb", self.name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % number):
                break
            time.sleep(0.05)
        self.env = dict(os.environ, DISPLAY=self.name)
        if shutil.which("openbox"):
            self.procs.append(subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL))
            time.sleep(1)

    def close(self):
        for p in reversed(self.procs):
            p.terminate()
            p.wait()
