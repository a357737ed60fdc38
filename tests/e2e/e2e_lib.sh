# Helpers for the whole-program tests: a stand-in radio on a pseudo-terminal, Ravtune
# started on it through RAVTUNE_COM1, and the X display driven with xdotool.
# Sourced by the scenario scripts; BIN is the build's bin directory.

. "$(dirname "$0")/../support/standin_radio.sh"

WORK=$(mktemp -d /tmp/ravtune-e2e.XXXXXX)
APP_PID=""

cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
    standin_stop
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

# start_radio MODEL [--control] [radiosim options...]: the stand-in radio logging what it
# receives to wire.log; PTY is its device.
start_radio() {
    model=$1
    shift
    control=""
    if [ "${1:-}" = --control ]; then
        control=--control
        shift
    fi
    standin_start "$BIN/ravtune-radiosim" "$WORK" "$model" $control --log "$WORK/wire.log" "$@" ||
        fail "the stand-in radio did not start"
    PTY=$STANDIN_DEVICE
}

# write_profile: a profile in the working directory naming COM1 and a memory file.
write_profile() {
    mkdir -p "$WORK/config"
    printf '[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=0\r\ncountry=USA\r\nrtty_freq=MARK\r\n' \
        >"$WORK/RAVTUNE.INI"
}

start_ravtune() {
    (cd "$WORK" && TZ=UTC RAVTUNE_COM1="$PTY" RAVTUNE_PROFILE_DIR="$WORK/config" exec "$BIN/ravtune" "$@") \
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

# keys WINDOW KEY...: focuses the window and types the keys as a user would (XTEST).
keys() {
    win=$1
    shift
    xdotool windowfocus --sync "$win" >/dev/null 2>&1 || true
    xdotool key --delay 150 "$@"
}

# type_text TEXT: types text into the focused control.
type_text() {
    xdotool type --delay 60 "$1"
}

# wire_count: how many commands the radio has received so far.
wire_count() {
    wc -l <"$WORK/wire.log"
}

# wait_for_wire_after N LINE SECONDS: until LINE arrives after the first N commands.
wait_for_wire_after() {
    i=0
    limit=$(($3 * 10))
    while ! tail -n +"$(($1 + 1))" "$WORK/wire.log" | grep -qxF -- "$2"; do
        i=$((i + 1))
        [ $i -gt $limit ] && fail "no '$2' on the wire after command $1 within $3 s"
        sleep 0.1
    done
}

# wait_until_quiet: until the program has sent nothing for a second (a poll has ended).
wait_until_quiet() {
    last=-1
    i=0
    while :; do
        now=$(wire_count)
        [ "$now" = "$last" ] && return 0
        last=$now
        i=$((i + 1))
        [ $i -gt 120 ] && fail "the program never stopped talking to the radio"
        sleep 1
    done
}

# wait_for_exit SECONDS: until ravtune has ended; sets EXIT_STATUS.
wait_for_exit() {
    i=0
    while kill -0 "$APP_PID" 2>/dev/null; do
        i=$((i + 1))
        [ $i -gt $(($1 * 10)) ] && fail "ravtune did not end within $1 s"
        sleep 0.1
    done
    wait "$APP_PID"
    EXIT_STATUS=$?
    APP_PID=""
}

# start_identified MODEL [radiosim options...]: the stand-in radio, a profile naming it
# as COM1, and Ravtune started on it, up to the identification on the wire.
start_identified() {
    start_radio "$@"
    write_profile
    start_ravtune
    wait_for_wire "ID;" 20
}
