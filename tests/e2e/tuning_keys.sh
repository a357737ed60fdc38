#!/bin/sh
# The whole start-up on a TS-940S, then Ctrl+B and Ctrl+A from the keyboard, then
# File / Exit: the full poll after identification, the source commands, and "ai0;"
# and "lo;" as the last words to the radio.
BIN=$1
. "$(dirname "$0")/e2e_lib.sh"
start_identified ts940s
id_line=$(grep -nxF "ID;" "$WORK/wire.log" | head -n 1 | cut -d: -f1)
# The tuning window's full poll follows identification and the memory read.
wait_for_wire_after "$id_line" "fn2;" 60
wait_until_quiet
frame=$(wait_for_window Ravtune 10)

mark=$(wire_count)
keys "$frame" ctrl+b
wait_for_wire_after "$mark" "fn1;" 10
mark=$(wire_count)
keys "$frame" ctrl+a
wait_for_wire_after "$mark" "fn0;" 10

keys "$frame" alt+f x
wait_for_exit 20
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
tail2=$(tail -n 2 "$WORK/wire.log" | tr '\n' ' ')
[ "$tail2" = 'ai0; lo; ' ] || fail "the program did not end with ai0; lo; but: $tail2"
echo "PASS tuning_keys"
