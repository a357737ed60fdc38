#!/bin/sh
# Ravtune's server under abuse (over-long lines, binary garbage, half lines, a client
# that vanishes mid-reply, a client over the limit): the program lives on and still answers.
# Usage: rigserver_abuse.sh BIN
set -u
BIN=$1
. "$(dirname "$0")/rigserver_lib.sh"
start_shared ts850s
python3 "$SRC_DIR/tests/peer/rigserver_abuse.py" "$PORT" "$WORK/wire.log" || fail "abuse cases"
alive || fail "ravtune ended"
echo "PASS: the server survived every abuse case"
