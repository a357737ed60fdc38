#!/usr/bin/python3
"""Reads the running ravtune's controls through the accessibility bus (AT-SPI), as a
screen reader does, and checks what a listener would hear in the tuning window.

Usage: atspi_names.py APP_NAME SECONDS
Exits 0 when every check holds, 1 with the failures on stderr.
"""
import re
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

BUTTON_ROLES = {Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON, Atspi.Role.RADIO_BUTTON, Atspi.Role.CHECK_BOX}
FREQUENCY = r"\d+\.\d{5} MHz"


def find_app(name, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                return app
        time.sleep(0.2)
    return None


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(i), depth + 1)


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def controls(app):
    """(role, name) of every control on show."""
    return [(n.get_role(), n.get_name() or "", n) for n in walk(app) if showing(n)]


def wait_for(app, predicate, seconds):
    deadline = time.time() + seconds
    while True:
        found = controls(app)
        if predicate(found) or time.time() > deadline:
            return found
        time.sleep(0.2)


def named(found, roles):
    return [name for role, name, _ in found if role in roles]


def main():
    app_name, seconds = sys.argv[1], float(sys.argv[2])
    app = find_app(app_name, seconds)
    if app is None:
        print(f"FAIL: no application '{app_name}' on the accessibility bus", file=sys.stderr)
        return 1
    failures = []

    def rows_read(found):
        return any(re.fullmatch(r"Active source: VFO A, [A-Z]+, " + FREQUENCY, n) for n in named(found, BUTTON_ROLES))

    found = wait_for(app, rows_read, seconds)
    buttons = named(found, BUTTON_ROLES)
    print("buttons heard:", buttons)
    for want in ["VFO A", "VFO B", "Memory", "Split", "Band up", "Band down", "Transmit", "RIT", "XIT"]:
        if want not in buttons:
            failures.append(f"no button named '{want}'")
    for name in buttons:
        if name.strip() == "" or name == "Dummy":
            failures.append(f"a button is named '{name}'")
    if not rows_read(found):
        failures.append("the active row's button does not read 'Active source: VFO A, mode, frequency MHz'")
    if not any(re.fullmatch(r"Inactive source: VFO B, [A-Z]+, " + FREQUENCY, n) for n in buttons):
        failures.append("the inactive VFO B row's button does not say its source, mode and frequency")
    labels = named(found, {Atspi.Role.LABEL})
    for name in labels:
        # A blank label is silent; one with words must not carry the blanks that align it.
        if name.strip() and (name != name.strip() or "  " in name):
            failures.append(f"a label carries padding blanks: '{name}'")

    # Split, pressed as a screen reader user does (the button's action): the rows become
    # the receive and transmit sides.
    split = next((node for role, name, node in found if role in BUTTON_ROLES and name == "Split"), None)
    if split is not None:
        split.get_action_iface().do_action(0)

        def split_read(now):
            names = named(now, BUTTON_ROLES)
            return any(n.startswith("Receive: VFO A") for n in names) and any(n.startswith("Transmit: ") for n in names)

        after = named(wait_for(app, split_read, seconds), BUTTON_ROLES)
        print("after Split:", [n for n in after if ":" in n])
        if not any(re.fullmatch(r"Receive: VFO A, [A-Z]+, " + FREQUENCY, n) for n in after):
            failures.append("after Split no row reads 'Receive: VFO A, ...'")
        if not any(re.fullmatch(r"Transmit: VFO B, [A-Z]+, " + FREQUENCY, n) for n in after):
            failures.append("after Split no row reads 'Transmit: VFO B, ...'")

    for f in failures:
        print("FAIL:", f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
