#!/usr/bin/env python3
"""Holds the program's folders to their layers: each folder may include only the
folders below it in the table, so no include runs back up. Every library shares one
include root, so the compiler cannot catch a stray include; this check does.
Usage: check_layers.py SOURCE_DIR"""
import os
import re
import sys

# What each part may include besides itself. A "ui" folder holds the widgets over the
# logic of its parent; "radiosim/port" puts the stand-in behind the link's port.
MAY_INCLUDE = {
    "common": [],
    "common/ui": ["common"],
    "radiosim": [],
    "radiolink": ["common"],
    "radiosim/port": ["radiosim", "radiolink", "common"],
    "rigserver": ["common", "radiolink"],
    "bands": ["common", "radiolink"],
    "memories": ["common", "radiolink"],
    "windows": ["common", "radiolink"],
    "interchange": ["common", "radiolink", "memories"],
    "session": ["common", "radiolink", "rigserver"],
    "tuning": ["common", "radiolink", "bands"],
    "bands/ui": ["common", "common/ui", "radiolink", "bands"],
    "tuning/ui": ["common", "common/ui", "radiolink", "session", "bands", "tuning"],
    "memories/ui": ["common", "common/ui", "radiolink", "session", "memories"],
    "windows/ui": ["common", "common/ui", "radiolink", "session", "windows", "interchange"],
    "portreset": [],
    "portreset/sim": ["portreset"],
}
# The program itself puts the parts together: it may include any of them.
TOP = "app"
SUB_PARTS = ("ui", "port", "sim")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def part_of(path):
    pieces = path.split("/")
    if len(pieces) > 2 and pieces[1] in SUB_PARTS:
        return pieces[0] + "/" + pieces[1]
    return pieces[0]


def main():
    root = sys.argv[1]
    folders = {p.split("/")[0] for p in MAY_INCLUDE} | {TOP}
    problems = []
    for folder in sorted(folders):
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), root)
                part = part_of(path)
                if part != TOP and part not in MAY_INCLUDE:
                    problems.append(f"{path}: its folder {part}/ has no place in the layers")
                    continue
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for included in INCLUDE.findall(text):
                    if included.split("/")[0] not in folders:
                        continue  # a header of the same folder, or not the program's
                    target = part_of(included)
                    if part == TOP or target == part or target in MAY_INCLUDE[part]:
                        continue
                    problems.append(f"{path}: includes {included}, but {part}/ may not use {target}/")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) run against the layers")
        return 1
    print("every include keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
