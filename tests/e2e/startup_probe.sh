#!/bin/sh
# Ravtune on a pseudo-terminal: the probe and the identification reach the radio in order.
BIN=$1
. "$(dirname "$0")/e2e_lib.sh"
start_identified ts940s
first4=$(wire_lines | head -n 4 | tr '\n' ' ')
[ "$first4" = 'ps1; ai0; ; ID; ' ] || fail "start-up sequence was: $first4"
echo "PASS startup_probe"
