#!/bin/sh
# Hamlib's NET rigctl client (rig model 2) against Ravtune sharing the stand-in radio:
# rigctl opens through \dump_state, sets frequency, mode, VFO, PTT and split, a second
# rigctl run reads them back, it reads the signal meter, and the radio's wire log shows
# the commands Ravtune sent.
# rigctl exits 0 even when a command fails, so its output is what is checked.
# Usage: rigserver_peer.sh BIN MODEL
set -u
BIN=$1 model=$2
. "$(dirname "$0")/rigserver_lib.sh"

start_shared "$model"
url="127.0.0.1:$PORT"

# model: extra mode and its digit ("-" none), transmitter, VFO select letters, split
# commands ("-" no split), a mode it lacks
case $model in
ts850s) extra=RTTYR digit=9 tx=1 ;;
ts140s) extra=CWN digit=7 tx=1 ;;
r5000) extra=- digit=- tx=0 ;;
*) extra=- digit=- tx=1 ;;
esac
select=fn splitOn="sp1;" splitOff="sp0;" lacking=CWR
case $model in
ts140s) lacking=RTTY ;;
ts850s) lacking=CWN ;;
ts50s) lacking=RTTY ;;
ts950s | ts950sdx) select=fr splitOn=- lacking=CWR ;;
ts450s | ts690s | ts870s | ts570d | ts570s | ts2000 | ts480 | ts590s | ts590sg)
    extra=RTTYR digit=9 select=fr splitOn="ft1;" splitOff="ft0;" lacking=CWN ;;
esac

# expect NAME EXPECTED RIGCTL-ARGS...: rigctl's standard output line for line.
expect() {
    name=$1 want=$2
    shift 2
    got=$(timeout 60 rigctl -m 2 -r "$url" "$@" 2>"$WORK/rigctl.err")
    [ "$got" = "$want" ] || fail "$name: rigctl $* gave
$got
instead of
$want
$(cat "$WORK/rigctl.err")"
}

# wire_has N LINE: the radio received LINE after the first N commands.
wire_has() {
    # Any case: the later radios are sent upper case, the first five lower case.
    wire_since "$1" | grep -qixF -- "$2" || fail "'$2' not on the wire"
}

# A client's open reads VFO B's frequency too: with the frequency targetable it asks
# without selecting VFO B first, so the radio stays on the VFO the other clients see.
n=$(wire_count)
expect "open" "14200000" f
if wire_since "$n" | grep -qi "^${select}[0-9];"; then
    fail "a client's open switched the VFO: $(wire_since "$n" | tr '\n' ' ')"
fi

n=$(wire_count)
expect "frequency and mode" "" F 7074000 M LSB 0 V VFOB V VFOA
wire_has "$n" "fa00007074000;"
wire_has "$n" "md1;"
wire_has "$n" "${select}1;"
wire_has "$n" "${select}0;"
expect "read back" "7074000
LSB
2400
VFOA" f m v

if [ "$extra" != - ]; then
    n=$(wire_count)
    expect "model's own mode" "" M "$extra" 0
    wire_has "$n" "md$digit;"
    expect "its read back" "$extra
500" m
fi

if [ "$tx" = 1 ]; then
    n=$(wire_count)
    expect "transmit" "1" T 1 t
    wire_has "$n" "tx;"
    expect "receive" "0" T 0 t
    wire_has "$n" "rx;"
    if [ "$splitOn" != - ]; then
        n=$(wire_count)
        expect "split on" "" S 1 VFOB I 7076000
        wire_has "$n" "$splitOn"
        wire_has "$n" "fb00007076000;"
        expect "split read back" "1
VFOB" s
        # Hamlib's client asks the transmit frequency of a targetable radio with a plain
        # "f" (as through rigctld -m 2009, which answers the receive VFO); "i" itself
        # reads VFO B.
        [ "$(raw i)" = 7076000 ] || fail "i gave $(raw i) instead of VFO B's 7076000"
        expect "split off" "0
VFOA" S 0 VFOA s
        wire_has "$n" "$splitOff"
    fi
else
    # A receiver: the client is told there is no PTT, and nothing reaches the radio.
    n=$(wire_count)
    raw "T 1" >"$WORK/raw.out"
    [ "$(cat "$WORK/raw.out")" = "RPRT -11" ] || fail "T 1 on a receiver gave $(cat "$WORK/raw.out")"
    [ "$(wire_count)" = "$n" ] || fail "T 1 on a receiver reached the radio: $(wire_since "$n")"
fi

# A mode the model lacks is refused and nothing is sent.
n=$(wire_count)
[ "$(raw "M $lacking 0")" = "RPRT -1" ] || fail "M $lacking was not refused"
[ "$(wire_count)" = "$n" ] || fail "a refused mode reached the radio: $(wire_since "$n")"

# The signal meter: the later radios are asked in their own form and answered in dB
# relative to S9 (the stand-in's meter rests at 0); the first five have none here.
case $model in
ts570d | ts570s) meter="SM;" strength=-60 ;;
ts480 | ts590s | ts590sg) meter="SM0;" strength=-60 ;;
ts2000) meter="SM0;" strength=-54 ;;
ts450s | ts690s | ts50s | ts870s | ts950s | ts950sdx) meter="SM;" strength=-54 ;;
*) meter=- ;;
esac
n=$(wire_count)
if [ "$meter" != - ]; then
    expect "signal strength" "$strength" l STRENGTH
    wire_has "$n" "$meter"
else
    [ "$(raw "l STRENGTH")" = "RPRT -11" ] || fail "l STRENGTH on the $model gave $(raw "l STRENGTH")"
    [ "$(wire_count)" = "$n" ] || fail "l STRENGTH reached a radio without a meter: $(wire_since "$n")"
fi

alive || fail "ravtune ended"
echo "PASS: rigctl -m 2 through Ravtune on the $model"
