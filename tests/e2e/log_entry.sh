#!/bin/sh
# A log entry made from the keyboard (Alt+L, E, a comment, Enter) lands in RAVTUNE.LOG
# as the exact line: UTC date, five blanks, time, mode, kHz, band, comment, CR LF.
BIN=$1
. "$(dirname "$0")/e2e_lib.sh"
start_identified ts940s
wait_until_quiet
frame=$(wait_for_window Ravtune 10)

before=$(date -u +"%Y-%m-%d     %H:%M")
mark=$(wire_count)
keys "$frame" alt+l e
wait_for_wire_after "$mark" "IF;" 10
dialog=$(wait_for_window "Log Entry" 10)
xdotool windowfocus --sync "$dialog" >/dev/null 2>&1 || true
type_text "heard W1AW"
xdotool key Return
after=$(date -u +"%Y-%m-%d     %H:%M")

i=0
while [ ! -s "$WORK/RAVTUNE.LOG" ]; do
    i=$((i + 1))
    [ $i -gt 50 ] && fail "RAVTUNE.LOG was not written"
    sleep 0.1
done
tab=$(printf '\t')
cr=$(printf '\r')
line=$(cat "$WORK/RAVTUNE.LOG")
ok=0
for stamp in "$before" "$after"; do
    expected="$stamp${tab}USB${tab}14200.00${tab}20 Metre Ham${tab}heard W1AW$cr"
    [ "$line" = "$expected" ] && ok=1
done
[ $ok = 1 ] || fail "log line was: $(od -c "$WORK/RAVTUNE.LOG" | head -n 5)"
[ "$(wc -l <"$WORK/RAVTUNE.LOG")" = 1 ] || fail "more than one line"
echo "PASS log_entry"
