# Helpers for the tests of Ravtune's shared radio: ravtune-radiosim on a pseudo-terminal
# (its wire log records every command the radio receives) and Ravtune on it with the
# rigctld-compatible server on PORT. Sourced; BIN is the build's bin directory.

SRC_DIR=$(cd "$(dirname "$0")/../.." && pwd)
. "$SRC_DIR/tests/support/standin_radio.sh"

WORK=$(mktemp -d /tmp/ravtune-share.XXXXXX)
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
    tail -n 40 "$WORK/wire.log" >&2 2>/dev/null
    echo "--- ravtune output ---" >&2
    cat "$WORK/app.out" >&2 2>/dev/null
    exit 1
}

command -v rigctl >/dev/null 2>&1 || fail "rigctl not found; install libhamlib-utils (scripts/install-deps)"

# free_port: a TCP port on loopback that nothing listens on now (other test runs on the
# same machine use the same scripts, so fixed numbers would collide).
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# start_shared MODEL [PORT]: the stand-in radio, then Ravtune sharing it on PORT (a free
# one when not given). A memory file is there so the start-up loads it instead of
# reading every channel.
start_shared() {
    standin_start "$BIN/ravtune-radiosim" "$WORK" "$1" --log "$WORK/wire.log" || fail "the stand-in radio did not start"
    PTY=$STANDIN_DEVICE
    mkdir -p "$WORK/config"
    printf '[ravtune]\r\ncomm port=COM1\r\nload memories=RADIO.RVS\r\nUTC offset=0\r\ncountry=USA\r\nrtty_freq=MARK\r\n' \
        >"$WORK/RAVTUNE.INI"
    cp "$SRC_DIR/fuzz/corpus/memory_set/three.rvs" "$WORK/RADIO.RVS"
    PORT=${2:-$(free_port)}
    (cd "$WORK" && TZ=UTC RAVTUNE_COM1="$PTY" RAVTUNE_PROFILE_DIR="$WORK/config" \
        exec "$BIN/ravtune" --rigctld-port "$PORT") >"$WORK/app.out" 2>&1 &
    APP_PID=$!
    # Ready once the server answers a frequency read.
    i=0
    until rigctl -m 2 -r "127.0.0.1:$PORT" f 2>/dev/null | grep -qE '^[0-9]+$'; do
        i=$((i + 1))
        [ $i -gt 120 ] && fail "the server on port $PORT did not answer within 60 s"
        alive || fail "ravtune ended early"
        sleep 0.5
    done
}

alive() {
    kill -0 "$APP_PID" 2>/dev/null
}

# raw LINES...: sends the lines over one TCP connection and prints what came back.
raw() {
    python3 "$SRC_DIR/tests/peer/rig_client.py" "$PORT" "$@"
}

wire_count() {
    wc -l <"$WORK/wire.log"
}

# wire_since N: the commands the radio received after the first N.
wire_since() {
    tail -n +"$(($1 + 1))" "$WORK/wire.log"
}
