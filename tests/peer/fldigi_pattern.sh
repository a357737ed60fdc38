#!/bin/sh
# fldigi's pattern through Ravtune sharing a TS-850S stand-in at 4800 baud: "f" every
# 0.6 s and a QSY with a mode set now and then, each answer within fldigi's ~205 ms
# before it would ask again; none wrong. The ten-minute run (SECONDS 600) allows no late
# answer; the suite's 90 s on a build machine allow one in a hundred, none past 410 ms.
# Usage: fldigi_pattern.sh BIN SECONDS [LATE-PER-HUNDRED]
set -u
BIN=$1 SECONDS_TO_RUN=$2 LATE=${3:-0}
. "$(dirname "$0")/rigserver_lib.sh"

start_shared ts850s
python3 "$SRC_DIR/tests/peer/fldigi_pattern.py" "$PORT" "$SECONDS_TO_RUN" --late-per-hundred "$LATE" || fail "fldigi's pattern got a late or wrong answer"
alive || fail "ravtune ended"
echo "PASS: fldigi's pattern"
