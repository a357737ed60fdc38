#!/bin/sh
# One answer per request, and rigctld 4.5's information commands, against Debian's
# rigctld -m 2009 on a second TS-850S stand-in: for each line, Ravtune answers with as
# many lines as rigctld, each of the same kind (an error is an error, whatever its
# number; numbers, modes and VFO names as what they are).
# Usage: rigserver_one_answer.sh BIN
set -u
BIN=$1
. "$(dirname "$0")/rigserver_lib.sh"

"$BIN/ravtune-radiosim" --model ts850s >"$WORK/ref-sim.out" 2>"$WORK/ref-sim.err" &
REF_SIM=$!
i=0
until [ -s "$WORK/ref-sim.out" ]; do
    i=$((i + 1))
    [ $i -gt 100 ] && fail "the second stand-in did not start"
    sleep 0.1
done
REF_PTY=$(head -n 1 "$WORK/ref-sim.out")
REF=$(free_port)
rigctld -m 2009 -r "$REF_PTY" -s 4800 -T 127.0.0.1 -t "$REF" >"$WORK/rigctld.out" 2>&1 &
REF_PID=$!
trap 'kill $REF_PID $REF_SIM 2>/dev/null; cleanup' EXIT
start_shared ts850s
i=0
until python3 "$SRC_DIR/tests/peer/rig_client.py" "$REF" f >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 100 ] && fail "rigctld did not start: $(cat "$WORK/rigctld.out")"
    sleep 0.1
done

normalise() {
    sed -E -e 's/RPRT -[0-9]+/RPRT ERR/' \
        -e 's/0x[0-9a-f]+/HEX/g' \
        -e 's/(Rig|App)=.*/\1=TEXT/' \
        -e 's/\b(USB|LSB|CWR|CWN|CW|FM|AM|RTTYR|RTTY|None)\b/MODE/g' \
        -e 's/\b(VFOA|VFOB|MEM)\b/VFO/g' \
        -e 's/-?[0-9]+(\.[0-9]+)?/NUM/g'
}

failures=0
while IFS= read -r command; do
    [ -z "$command" ] && continue
    ref=$(python3 "$SRC_DIR/tests/peer/rig_client.py" "$REF" "$command" | normalise)
    ours=$(python3 "$SRC_DIR/tests/peer/rig_client.py" "$PORT" "$command" | normalise)
    if [ "$ref" != "$ours" ]; then
        echo "DIFFERENT: '$command'"
        echo "  rigctld: $(printf '%s' "$ref" | tr '\n' '~')"
        echo "  ravtune: $(printf '%s' "$ours" | tr '\n' '~')"
        failures=$((failures + 1))
    fi
done <<'COMMANDS'
l RFPOWER
+l RFPOWER
L RFPOWER 0.5
\set_vfo_opt 1
+\set_vfo_opt 1
U NB 1
u NB
l RFPOWER f
L RFPOWER 0.5 f
\get_vfo_info VFOA
+\get_vfo_info VFOA
;\get_vfo_info VFOA
\get_vfo_info VFOB
\get_rig_info
+\get_rig_info
s
+s
COMMANDS

alive || fail "ravtune ended"
[ $failures -eq 0 ] || fail "$failures answers differ from rigctld's"
echo "PASS: one answer per request, as rigctld gives"
