#!/bin/sh
# What a screen reader hears in the tuning window, read through the accessibility bus
# (AT-SPI) as Orca reads it: the picture buttons by what their pictures mean, each source
# row as one sentence without the blanks that align it, and the rows after Split.
# Runs in a session bus of its own; Qt joins the accessibility bus when told to.
BIN=$1
. "$(dirname "$0")/e2e_lib.sh"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_identified ts850s
wait_until_quiet
wait_for_window Ravtune 10 >/dev/null
/usr/bin/python3 "$(dirname "$0")/atspi_names.py" ravtune 20 >"$WORK/atspi.out" 2>&1 || {
    cat "$WORK/atspi.out" >&2
    fail "the screen reader does not hear the controls' meanings"
}
cat "$WORK/atspi.out"
echo "PASS: screen_reader"
