#!/bin/sh
# Hamlib's rigctl against ravtune-radiosim: sets frequency and mode (the R-5000: its
# clock), then a second rigctl run reads them back, so the values went through the
# radio's state and the pseudo-terminal survived one client closing it.
# Usage: rigctl_peer.sh RADIOSIM MODEL HAMLIB_MODEL
set -u
sim=$1 model=$2 hamlib=$3

if ! command -v rigctl >/dev/null 2>&1; then
    echo "FAIL: rigctl not found; install libhamlib-utils (scripts/install-deps)"
    exit 1
fi

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

"$sim" --model "$model" >"$work/device" 2>"$work/sim.err" &
pid=$!
tries=0
while [ ! -s "$work/device" ] && [ $tries -lt 50 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
device=$(head -n 1 "$work/device")
case "$device" in
/dev/*) ;;
*) echo "FAIL: ravtune-radiosim printed no device path"; cat "$work/sim.err"; exit 1 ;;
esac

failures=0
# run NAME EXPECTED RIGCTL-COMMANDS...: stdout must equal EXPECTED line for line;
# a line "*" matches any number (a passband width differs by model).
run() {
    name=$1 expected=$2
    shift 2
    timeout 60 rigctl -m "$hamlib" -r "$device" -s 4800 "$@" >"$work/out" 2>"$work/err"
    if ! printf '%s\n' "$expected" | awk '
        NR == FNR { want[FNR] = $0; n = FNR; next }
        { got[FNR] = $0; m = FNR }
        END {
            if (m != n) exit 1
            for (i = 1; i <= n; i++)
                if (!(want[i] == got[i] || (want[i] == "*" && got[i] ~ /^[0-9]+$/))) exit 1
        }' - "$work/out"; then
        echo "FAIL: $name (rigctl -m $hamlib $*)"
        echo "expected:"; printf '%s\n' "$expected"
        echo "got:"; cat "$work/out"; cat "$work/err"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}

if [ "$model" = r5000 ]; then
    # Hamlib's R-5000 model misreads the 38-byte status report, so only the clock is used.
    run "set and read clock" "45296" P TIME 45296 p TIME
    run "clock kept for the next client" "45296" p TIME
    run "another time" "3723" P TIME 3723 p TIME
else
    # The radio starts on 14.2 MHz USB, so each value below is a change.
    run "set and read frequency and mode" "$(printf '7055000\nLSB\n*')" F 7055000 f M LSB 0 m
    run "values kept for the next client" "$(printf '7055000\nLSB\n*')" f m
    run "set back" "$(printf '14250000\nUSB\n*')" F 14250000 f M USB 0 m
    run "CW" "$(printf '3525000\nCW\n*')" F 3525000 M CW 0 f m
fi
[ $failures -eq 0 ]
