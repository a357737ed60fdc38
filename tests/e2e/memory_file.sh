#!/bin/sh
# The radio's memory file in the running program, typed from the keyboard: Read Radio
# (Alt+M, R) writes RADIO.RVS anew with what the radio holds; Load Radio (Alt+M, L) of the
# set in front asks first; No sends nothing, Yes loads the set and its read-back is the
# memory file from then on.
BIN=$1
. "$(dirname "$0")/e2e_lib.sh"

header="Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE"
# csv_row CHANNEL MHZ MODE
csv_row() {
    printf '%s,,%s,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,%s,5.00,,100W,,,,,\r\n' "$1" "$2" "$3"
}
# memory_set NAME CHANNEL MHZ MODE: a memory set holding that one channel.
memory_set() {
    { printf '%s\r\n' "$header"; csv_row "$2" "$3" "$4"; } >"$WORK/$1.csv"
    "$BIN/ravtune-convert" "$WORK/$1.csv" "$WORK/$1.RVS" >/dev/null || fail "cannot make $1.RVS"
}
# channel_in FILE CHANNEL: that channel's line of the file as CHIRP CSV (empty: blank).
channel_in() {
    rm -f "$WORK/look.csv"
    "$BIN/ravtune-convert" "$WORK/$1" "$WORK/look.csv" >/dev/null 2>&1 || fail "cannot read $1"
    grep "^$2," "$WORK/look.csv" | cut -d, -f3,13
}

memory_set RADIO 3 14.000000 CW
memory_set SET 7 7.050000 LSB
printf '3 7003000 1\n' >"$WORK/radio-memories"
start_radio ts940s --memories "$WORK/radio-memories"
write_profile
start_ravtune
wait_for_wire "ID;" 20
wait_until_quiet
frame=$(wait_for_window Ravtune 30)
[ "$(channel_in RADIO.RVS 3)" = "14.000000,CW" ] || fail "start-up changed RADIO.RVS"

# SET.RVS opened (Alt+M, O) is the window in front; its Load Radio (Alt+M, L) answered
# No: nothing of a load goes out (the frame, active again, may read the radio's status
# as on any return to it).
keys "$frame" alt+m o
dialog=$(wait_for_window Open 30)
xdotool windowfocus --sync "$dialog" >/dev/null 2>&1 || true
type_text SET.RVS
xdotool key Return
sleep 2  # the memory window opens inside the frame
mark=$(wire_count)
keys "$frame" alt+m l
question=$(wait_for_window "Load Radio" 30)
xdotool windowfocus --sync "$question" >/dev/null 2>&1 || true
xdotool key n
i=0
while xdotool search --onlyvisible --name "^Load Radio\$" >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 100 ] && fail "the question is still open"
    sleep 0.1
done
sleep 1
tail -n +"$((mark + 1))" "$WORK/wire.log" | grep -v -x "IF;" | grep -q . &&
    fail "No sent: $(tail -n +$((mark + 1)) "$WORK/wire.log" | head -n 3)"

# Answered Yes: the set goes out, is read back, and the file holds what came back.
keys "$frame" alt+m l
question=$(wait_for_window "Load Radio" 30)
xdotool windowfocus --sync "$question" >/dev/null 2>&1 || true
xdotool key y
wait_for_wire_after "$mark" "mr0309;" 40
wait_until_quiet
tail -n +"$((mark + 1))" "$WORK/wire.log" | grep -q "^mw0207" || fail "Yes loaded nothing"
[ "$(channel_in RADIO.RVS 7)" = "7.050000,LSB" ] || fail "the read-back left RADIO.RVS: $(channel_in RADIO.RVS 7)"
[ "$(channel_in RADIO.RVS 3)" = "" ] || fail "channel 03 was loaded blank: $(channel_in RADIO.RVS 3)"

# Read Radio (40 channels of a TS-940S) writes the file anew, whatever it held.
cp "$WORK/RADIO.RVS" "$WORK/read-back.RVS"
memory_set RADIO 3 14.000000 CW
mark=$(wire_count)
keys "$frame" alt+m r
wait_for_wire_after "$mark" "mr0309;" 30
wait_until_quiet
cmp -s "$WORK/RADIO.RVS" "$WORK/read-back.RVS" || fail "Read Radio left RADIO.RVS: $(channel_in RADIO.RVS 3)"
echo "PASS memory_file"
