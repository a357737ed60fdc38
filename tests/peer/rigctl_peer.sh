#!/bin/sh
# Hamlib's rigctl against ravtune-radiosim. For a transceiver: frequency, mode, VFO, split
# and memory channel, each set by one rigctl run and read back by the next (so the value
# went through the radio, not through rigctl's own cache), with the stand-in's own state
# checked after every setting. For the R-5000: its clock. The stand-in must refuse
# nothing rigctl sends ("?;"), apart from what the real radio lacks as well.
# Usage: rigctl_peer.sh RADIOSIM MODEL HAMLIB_MODEL
set -u
sim=$1 model=$2 hamlib=$3

if ! command -v rigctl >/dev/null 2>&1; then
    echo "FAIL: rigctl not found; install libhamlib-utils (scripts/install-deps)"
    exit 1
fi

. "$(dirname "$0")/../support/standin_radio.sh"

work=$(mktemp -d)
cleanup() {
    standin_stop
    rm -rf "$work"
}
trap cleanup EXIT

# Channel 5 holds 3.75 MHz LSB, so recalling it shows in frequency and mode.
echo "5 3750000 1" >"$work/memories"
if ! standin_start "$sim" "$work" "$model" --control --latency 5 --memories "$work/memories"; then
    echo "FAIL: ravtune-radiosim did not start"
    exit 1
fi
device=$STANDIN_DEVICE

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The stand-in's state line ("IF...; FA...; ...; refused N [LAST]") in $state.
read_state() {
    standin_control state || fail "no state from the stand-in"
    state=$STANDIN_ANSWER
}
read_state
refused=0

# run NAME EXPECTED RIGCTL-COMMANDS...: rigctl's stdout must equal EXPECTED line for line
# (rigctl exits 0 even when a command fails, and then prints the error instead); a line
# "*" matches any number (a passband width differs by model), "?" any line. EXPECTED
# "~TEXT" asks only for a line TEXT among what rigctl prints.
run() {
    name=$1 expected=$2
    shift 2
    timeout 60 rigctl -m "$hamlib" -r "$device" -s 4800 "$@" >"$work/out" 2>"$work/err"
    case "$expected" in
    "~"*) grep -qxF -- "${expected#"~"}" "$work/out" ;;
    "") [ ! -s "$work/out" ] ;;
    *) printf '%s\n' "$expected" | awk '
        NR == FNR { want[FNR] = $0; n = FNR; next }
        { got[FNR] = $0; m = FNR }
        END {
            if (m != n) exit 1
            for (i = 1; i <= n; i++)
                if (!(want[i] == got[i] || want[i] == "?" || (want[i] == "*" && got[i] ~ /^[0-9]+$/))) exit 1
        }' - "$work/out" ;;
    esac
    if [ $? -ne 0 ]; then
        fail "$name (rigctl -m $hamlib $*)"
        echo "expected:"; printf '%s\n' "$expected"
        echo "got:"; cat "$work/out" "$work/err"
    else
        echo "ok: $name"
    fi
    read_state
    now=$(echo "$state" | sed -n 's/.*; refused \([0-9]*\).*/\1/p')
    if [ "$now" != "$refused" ]; then
        last=$(echo "$state" | sed -n 's/.*; refused [0-9]* //p')
        case "$model:$last" in
        # The TS-940S has no "FT": Hamlib appends it to "FN" when it believes split is on.
        ts940s:FT?) echo "note: $name: the TS-940S refused '$last' as the real radio does" ;;
        # Hamlib asks for the optional tone unit at open; the stand-in has none fitted.
        ts450s:TO | ts690s:TO) echo "note: $name: the $model refused '$last' as one without the tone unit does" ;;
        *) fail "$name: the stand-in refused $((now - refused)) command(s), the last '$last'" ;;
        esac
        refused=$now
    fi
}

# expect_state NAME FIELD VALUE: a field of the stand-in's status report.
expect_state() {
    read_state
    case "$2" in
    frequency) value=$(echo "$state" | cut -c3-13) ;;
    channel) value=$(echo "$state" | cut -c26-28) ;;
    mode) value=$(echo "$state" | cut -c30) ;;
    function) value=$(echo "$state" | cut -c31) ;;
    split) value=$(echo "$state" | cut -c33) ;;
    esac
    if [ "$value" = "$3" ]; then
        echo "ok: $1: radio's $2 is '$3'"
    else
        fail "$1: radio's $2 is '$value', expected '$3' ($(echo "$state" | cut -c1-38))"
    fi
}

# The later radios: frequency, mode and VFO through their own Hamlib backends.
case "$model" in
ts450s | ts690s | ts50s | ts870s | ts950s | ts950sdx | ts570d | ts570s | ts2000 | ts480 | ts590s | ts590sg) family=1 ;;
*) family=0 ;;
esac

if [ $family -eq 1 ]; then
    run "set frequency" "" F 7055000
    expect_state "set frequency" frequency 00007055000
    run "read frequency" "7055000" f
    run "set mode" "" M LSB 0
    expect_state "set mode" mode 1
    run "read mode" "$(printf 'LSB\n*')" m
    run "set mode CW" "" M CW 0
    expect_state "set mode CW" mode 3
    run "read mode CW" "$(printf 'CW\n*')" m
    run "set VFO B" "" V VFOB
    expect_state "set VFO B" function 1
    run "read VFO B" "VFOB" v
    run "read frequency of VFO B" "7050000" f
    run "set VFO A" "" V VFOA
    expect_state "set VFO A" function 0
    run "read VFO A" "VFOA" v
    # The signal meter, in the form each backend asks ("SM;" or "SM0;"), read at 20 of
    # its scale: Hamlib 4.5.4's own conversions give these dB over S9 (the TS-570's and
    # the TS-2000's differ from its later calibration tables, which Ravtune follows).
    standin_control "signal 20" || fail "no answer to 'signal 20'"
    case "$model" in
    ts450s | ts690s | ts50s | ts570d | ts570s) strength=26 ;;
    ts870s | ts2000) strength=18 ;;
    ts950s | ts950sdx) strength=21 ;;
    ts480) strength=60 ;;
    ts590s | ts590sg) strength=20 ;;
    esac
    run "read the signal meter" "$strength" l STRENGTH
elif [ "$model" = r5000 ]; then
    # Hamlib's R-5000 model misreads the 38-byte status report, so only the clock is used.
    run "set and read clock" "45296" P TIME 45296 p TIME
    run "clock kept for the next client" "45296" p TIME
    run "another time" "3723" P TIME 3723 p TIME
else
    # The radio starts on VFO A, 14.2 MHz USB, no split, channel 0: each value is a change.
    run "set frequency" "" F 7055000
    expect_state "set frequency" frequency 00007055000
    run "read frequency" "7055000" f

    run "set mode" "" M LSB 0
    expect_state "set mode" mode 1
    run "read mode" "$(printf 'LSB\n*')" m
    run "set mode CW" "" M CW 0
    run "read mode CW" "$(printf 'CW\n*')" m

    if [ "$model" = ts850s ]; then
        # Hamlib 4.5.4's TS-850 backend, opened on VFO B or a memory channel, switches to
        # VFO A to read its mode and then answers for VFO A; so it reads in the same run.
        # Nor can it leave VFO B in a later run: the front panel takes the radio back.
        run "set and read VFO B" "$(printf 'VFOB\n7050000\nCW\n*')" V VFOB v f m
        expect_state "set and read VFO B" function 1
        standin_control "set FR0" || fail "no answer to 'set FR0'"
        run "set and read VFO A" "$(printf 'VFOA\n7055000')" V VFOB V VFOA v f
        expect_state "set and read VFO A" function 0
    else
        run "set VFO B" "" V VFOB
        expect_state "set VFO B" function 1
        run "read VFO B" "VFOB" v
        run "read frequency of VFO B" "7050000" f
        run "set VFO A" "" V VFOA
        expect_state "set VFO A" function 0
        run "read VFO A" "VFOA" v
    fi

    case "$model" in
    ts140s)
        # Hamlib 4.5.4's TS-140S backend has no split at all: it sends nothing and says so.
        run "split not offered by Hamlib" "~Feature not available" S 1 VFOB
        expect_state "split not offered by Hamlib" split 0
        ;;
    ts850s)
        # The TS-850 backend cannot read split back; it goes by what it set in the same
        # run, so setting it off is checked on the radio alone.
        run "split on" "" S 1 VFOB
        expect_state "split on" split 1
        expect_state "split on" function 0
        run "split off" "" S 1 VFOB S 0 VFOA
        expect_state "split off" split 0
        ;;
    *)
        run "split on" "" S 1 VFOB
        expect_state "split on" split 1
        run "read split on" "$(printf '1\n?')" s
        run "split off" "" S 0 VFOA
        expect_state "split off" split 0
        run "read split off" "$(printf '0\n?')" s
        run "back to VFO A" "" V VFOA
        expect_state "back to VFO A" function 0
        ;;
    esac

    run "set memory channel" "" E 5
    case "$model" in
    ts940s) expect_state "set memory channel" channel 005 ;;
    *) expect_state "set memory channel" channel " 05" ;;
    esac
    # Hamlib 4.5.4's TS-440S backend reads the channel number at the wrong place of the
    # status report; the recalled channel's frequency and mode below show it instead.
    [ "$model" != ts440s ] && run "read memory channel" "5" e
    if [ "$model" = ts850s ]; then
        # What the TS-850 backend reads after recalling a channel depends on its own idea
        # of the current VFO (see above), so here only the radio is checked.
        run "recall the channel" "" V MEM
        expect_state "recall the channel" function 2
        expect_state "recall the channel" frequency 00003750000
    else
        run "recall the channel" "" V MEM
        expect_state "recall the channel" function 2
        run "read the channel" "$(printf 'MEM\n3750000\nLSB\n*')" v f m
    fi
fi
[ $failures -eq 0 ]
