#!/bin/sh
# The same commands to Debian's rigctld (its dummy rig, PTT through the rig) and to
# Ravtune's server on the TS-850S stand-in: every reply must have the reference's form
# (plain and extended, each separator). A command missing its argument is left out:
# rigctld reads the argument from the next line, Ravtune answers RPRT -1 at once.
# Values differ between a dummy and a radio, so
# numbers, mode names, VFO names and the info text are compared as what they are.
# Usage: rigserver_reference.sh BIN
set -u
BIN=$1
. "$(dirname "$0")/rigserver_lib.sh"

REF=$(free_port)
rigctld -m 1 -P RIG -T 127.0.0.1 -t "$REF" >"$WORK/rigctld.out" 2>&1 &
REF_PID=$!
trap 'kill $REF_PID 2>/dev/null; cleanup' EXIT
start_shared ts850s
i=0
until python3 "$SRC_DIR/tests/peer/rig_client.py" "$REF" f >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 50 ] && fail "rigctld did not start: $(cat "$WORK/rigctld.out")"
    sleep 0.1
done

# Values as kinds: NUM, MODE, VFO ("None" too: the TX VFO of a radio not in split, as
# rigctld -m 2009 names it, where the dummy names one); the info line as TEXT.
normalise() {
    sed -E -e 's/^(Info: |get_info:.)(.*)/\1TEXT/' \
        -e 's/(Info: )[^;|,]*/\1TEXT/' \
        -e 's/\b(USB|LSB|CWR|CWN|CW|FM|AM|RTTYR|RTTY)\b/MODE/g' \
        -e 's/\b(VFOA|VFOB|MEM|Main|Sub|None)\b/VFO/g' \
        -e 's/-?[0-9]+(\.[0-9]+)?/NUM/g'
}

# The plain info reply is one line of free text.
info_line() {
    [ "$(wc -l)" = 1 ] && echo TEXT
}

# Several commands on one line are taken in turn, each with its own arguments; those
# lines come first, while rigctld's separator is still the plain one (see below).
# Every command alone on its connection: rigctld 4.5 keeps an extended separator in a
# global, so its answers to later commands would depend on what came before.
failures=0
while IFS= read -r command; do
    [ -z "$command" ] && continue
    kind=normalise
    [ "$command" = _ ] && kind=info_line
    ref=$(python3 "$SRC_DIR/tests/peer/rig_client.py" "$REF" "$command" | $kind)
    ours=$(python3 "$SRC_DIR/tests/peer/rig_client.py" "$PORT" "$command" | $kind)
    if [ "$ref" != "$ours" ]; then
        echo "DIFFERENT: '$command'"
        echo "  rigctld: $(printf '%s' "$ref" | tr '\n' '~')"
        echo "  ravtune: $(printf '%s' "$ours" | tr '\n' '~')"
        failures=$((failures + 1))
    fi
done <<'COMMANDS'
\chk_vfo	F 7074000
\chk_vfo f
F 7074000 f
f m
M USB 2400 m
f
+f
;f
|f
,f
\get_freq
+\get_freq
F 7074000
+F 7074000
;F 7074000
\set_freq 7074000
F abc
m
+m
;m
M USB 0
+M USB 2400
|M LSB 0
M USB abc
v
+v
V VFOA
;V VFOA
V VFOZ
t
+t
T 1
+T 0
T 5
s
+s
S 0 VFOA
;S 0 VFOA
i
+i
I 7080000
x
,x
X USB 0
j
+j
J 0
z
;z
Z 0
_
+_
;\chk_vfo
+\chk_vfo
\chk_vfo
COMMANDS

alive || fail "ravtune ended"
[ $failures -eq 0 ] || fail "$failures replies differ in form from rigctld's"
echo "PASS: every reply has rigctld's form"
