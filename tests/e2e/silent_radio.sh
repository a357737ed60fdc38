#!/bin/sh
# A radio that never answers: "Radio not responding!" in an ERROR box, no identification.
BIN=$1
. "$(dirname "$0")/e2e_lib.sh"
start_radio ts850s --fault silent
write_profile
start_ravtune
wait_for_window ERROR 20 >/dev/null
wire_lines | grep -qxF "ID;" && fail "identified a silent radio"
grep -q "Radio not responding!" "$WORK/app.out" || fail "no message in the output"
echo "PASS silent_radio"
