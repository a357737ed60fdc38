# Helpers for the whole-program tests: a stand-in radio on a pseudo-terminal, Ravtune
# started on it through RAVTUNE_COM1, and the X display driven with xdotool.
# Sourced by the scenario scripts; BIN is the build's bin directory.

WORK=$(mktemp -d /tmp/ravtune-e2e.XXXXXX)
SIM_PID=""
APP_PID=""

cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
    [ -n "$SIM_PID" ] && kill "$SIM_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- wire ---" >&2
    cat "$WORK/wire.log" >&2 2>/dev/null
    echo "--- ravtune output ---" >&2
    cat "$WORK/app.out" >&2 2>/dev/null
    exit 1
}

# start_radio MODEL [radiosim options...]
start_radio() {
    model=$1
    shift
    "$BIN/ravtune-radiosim" --model "$model" --log "$WORK/wire.log" "$@" >"$WORK/sim.out" 2>"$WORK/sim.err" &
    SIM_PID=$!
    i=0
    while [ ! -s "$WORK/sim.out" ]; do
        i=$((i + 1))
        [ $i -gt 100 ] && fail "the stand-in radio did not start: $(cat "$WORK/sim.err")"
        sleep 0.1
    done
    PTY=$(head -n 1 "$WORK/sim.out")
}

# write_profile: a profile in the working directory naming COM1 and a memory file.
write_profile() {
    mkdir -p "$WORK/config"
    printf '[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=-6\r\ncountry=USA\r\nrtty_freq=MARK\r\n' \
        >"$WORK/RAVTUNE.INI"
}

start_ravtune() {
    (cd "$WORK" && RAVTUNE_COM1="$PTY" RAVTUNE_PROFILE_DIR="$WORK/config" exec "$BIN/ravtune" "$@") \
        >"$WORK/app.out" 2>&1 &
    APP_PID=$!
}

# wait_for_wire LINE SECONDS: until the radio has received that command.
wait_for_wire() {
    i=0
    limit=$(($2 * 10))
    while ! grep -qxF -- "$1" "$WORK/wire.log" 2>/dev/null; do
        i=$((i + 1))
        [ $i -gt $limit ] && fail "no '$1' on the wire within $2 s"
        kill -0 "$APP_PID" 2>/dev/null || fail "ravtune ended early"
        sleep 0.1
    done
}

# wait_for_window NAME SECONDS: prints the window id of a window whose title is NAME.
wait_for_window() {
    i=0
    limit=$(($2 * 10))
    while :; do
        id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        i=$((i + 1))
        [ $i -gt $limit ] && fail "no window '$1' within $2 s"
        sleep 0.1
    done
}

# wire_lines: the commands the radio received, one a line.
wire_lines() {
    cat "$WORK/wire.log"
}

# keys WINDOW KEY...: sends keys to a window and gives the program time to act.
keys() {
    win=$1
    shift
    xdotool windowactivate --sync "$win" >/dev/null 2>&1 || xdotool windowfocus --sync "$win" >/dev/null 2>&1 || true
    xdotool key --window "$win" --delay 100 "$@"
}
