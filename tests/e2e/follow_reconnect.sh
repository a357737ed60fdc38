#!/bin/sh
# Ravtune through a symlink to the stand-in radio's pty, following the radio and
# tracing the traffic: the radio switched off for six seconds and back on, then its
# pty closed and the link re-created pointing at a new pty. The frame's title says
# what is going on, the radio is probed and reopened every 2 s without a restart,
# retrying burns no CPU, and the trace holds exactly what the radio received.
BIN=$1
. "$(dirname "$0")/e2e_lib.sh"

# The stand-in radio with its control input: its front panel and its adapter.
start_radio ts850s --control
ln -s "$PTY" "$WORK/radio"
panel() {
    standin_control "$1" || fail "the stand-in radio did not take '$1'"
}

write_profile
printf 'follow radio=1\r\n[ports]\r\nCOM1=%s\r\n' "$WORK/radio" >>"$WORK/RAVTUNE.INI"
(cd "$WORK" && TZ=UTC RAVTUNE_PROFILE_DIR="$WORK/config" exec "$BIN/ravtune" --trace "$WORK/trace.log") \
    >"$WORK/app.out" 2>&1 &
APP_PID=$!
wait_for_wire "ID;" 20
wait_for_window "Ravtune" 60 >/dev/null
wait_until_quiet_but_following() {
    # Following reads "IF;" once a second; anything else means the start-up is still going.
    i=0
    while tail -n 3 "$WORK/wire.log" | grep -qvxF "IF;"; do
        i=$((i + 1))
        [ $i -gt 600 ] && fail "no steady status reads once a second"
        sleep 0.1
    done
}
wait_until_quiet_but_following

cpu_ticks() { awk '{print $14 + $15}' "/proc/$APP_PID/stat"; }

# Switched off: three unanswered reads, then "ID;" every 2 s while the title says so.
panel off
wait_for_window "Ravtune - no radio on $WORK/radio" 10 >/dev/null
mark=$(wire_count)
ticks=$(cpu_ticks)
sleep 6
probes=$(tail -n +"$((mark + 1))" "$WORK/wire.log" | grep -cxF "ID;")
others=$(tail -n +"$((mark + 1))" "$WORK/wire.log" | grep -vcxF "ID;")
[ "$probes" -ge 2 ] && [ "$probes" -le 4 ] || fail "$probes probes in 6 s of silence (one every 2 s expected)"
[ "$others" = 0 ] || fail "$others other commands sent to a silent radio"
used=$(($(cpu_ticks) - ticks))
[ "$used" -le 50 ] || fail "retrying used $used clock ticks of CPU in 6 s"
mark=$(wire_count)
panel on
wait_for_window "Ravtune" 10 >/dev/null
wait_for_wire_after "$mark" "fn1;" 10  # identified again and fully polled

# Front-panel change: read within a second (the display test runs in virtual time).
mark=$(wire_count)
panel "knob A 7050000"
sleep 1.5
grep -q "RX IF00007050000" "$WORK/trace.log" || fail "the new frequency was not read within a second"

# The adapter pulled: the link goes, a new pty comes, the link points at it.
panel unplug
rm "$WORK/radio"
error=$(wait_for_window ERROR 10)
wait_for_window "Ravtune - $WORK/radio is gone" 10 >/dev/null
[ "$(xdotool search --name '^ERROR$' | wc -l)" = 1 ] || fail "more than one message box"
panel replug
case "$STANDIN_ANSWER" in
/dev/*) ;;
*) fail "no new pty: $STANDIN_ANSWER" ;;
esac
mark=$(wire_count)
ln -s "$STANDIN_ANSWER" "$WORK/radio"
wait_for_window "Ravtune" 10 >/dev/null
wait_for_wire_after "$mark" "ID;" 10
[ "$(xdotool search --name '^ERROR$' | wc -l)" = 1 ] || fail "a second message box"
keys "$error" Return
i=0
while xdotool search --name '^ERROR$' >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 50 ] && fail "the message box did not close on Return"
    sleep 0.1
done

frame=$(wait_for_window Ravtune 10)
keys "$frame" alt+f x
wait_for_exit 20
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"

# What the trace says was sent is what the radio received (its log leaves out NULs and
# has a line per command), except what went into the pty while it was being closed.
sed -n 's/^[0-9]*\.[0-9][0-9][0-9] TX //p' "$WORK/trace.log" | sed 's/\\x00//g' | tr -d '\n' | tr ';' '\n' \
    | sed 's/$/;/' >"$WORK/trace.tx"
cp "$WORK/wire.log" "$WORK/wire.tx"
grep -q '\\x' "$WORK/trace.tx" && fail "bytes other than NULs traced as sent"
if ! cmp -s "$WORK/trace.tx" "$WORK/wire.tx"; then
    diff "$WORK/wire.tx" "$WORK/trace.tx" | head -n 20 >&2
    # Only writes to the closed pty may differ: the radio never saw them.
    diff "$WORK/wire.tx" "$WORK/trace.tx" | grep '^<' && fail "the radio received bytes the trace does not show"
fi
grep -Eq '^[0-9]+\.[0-9]{3} RX ID009;$' "$WORK/trace.log" || fail "no reply lines in the trace"
echo "PASS follow_reconnect"
