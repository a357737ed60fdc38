#!/bin/sh
# Ravtune with the radio on "another machine": Debian's ser2net on loopback in front of
# the stand-in radio's pty, named as rfc2217:// and tcp:// in RAVTUNE_COM1. Start-up and
# the first status reads reach the radio exactly as through the pty; ser2net killed while
# Ravtune follows the radio is "port gone" (one message, the title), and Ravtune is back
# once ser2net is, without a restart.
BIN=$1
. "$(dirname "$0")/e2e_lib.sh"

command -v ser2net >/dev/null 2>&1 || [ -x /usr/sbin/ser2net ] || { echo "SKIP network_port: ser2net is not installed (scripts/install-deps installs it)"; exit 77; }
SER2NET=$(command -v ser2net || echo /usr/sbin/ser2net)
SER2NET_PID=""
stop_ser2net() {
    [ -n "$SER2NET_PID" ] && kill -9 "$SER2NET_PID" 2>/dev/null && wait "$SER2NET_PID" 2>/dev/null
    SER2NET_PID=""
}
trap 'stop_ser2net; cleanup' EXIT

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
RFC_PORT=$(free_port)
RAW_PORT=$(free_port)

# listening PORT: true once a socket listens on it.
listening() {
    awk -v p="$(printf ':%04X' "$1")" 'substr($2, length($2) - 4) == p && $4 == "0A" { found = 1 } END { exit !found }' \
        /proc/net/tcp
}

start_ser2net() {
    cat >"$WORK/ser2net.yaml" <<EOF
connection: &rfc2217
  accepter: telnet(rfc2217),tcp,127.0.0.1,$RFC_PORT
  connector: serialdev,$PTY,4800n82,local
  options:
    kickolduser: true
connection: &raw
  accepter: tcp,127.0.0.1,$RAW_PORT
  connector: serialdev,$PTY,4800n82,local
EOF
    "$SER2NET" -n -u -c "$WORK/ser2net.yaml" -P "$WORK/ser2net.pid" >>"$WORK/ser2net.log" 2>&1 &
    SER2NET_PID=$!
    i=0
    until listening "$RFC_PORT" && listening "$RAW_PORT"; do
        i=$((i + 1))
        [ $i -gt 100 ] && fail "ser2net did not start: $(cat "$WORK/ser2net.log")"
        sleep 0.1
    done
}

# wait_following: until the last reads are the once-a-second status reads of following.
wait_following() {
    i=0
    while [ "$(wire_count)" -lt 8 ] || tail -n 3 "$WORK/wire.log" | grep -qvxF "IF;"; do
        i=$((i + 1))
        [ $i -gt 600 ] && fail "no steady status reads once a second"
        kill -0 "$APP_PID" 2>/dev/null || fail "ravtune ended early"
        sleep 0.1
    done
}

# start-up as the radio received it: the wire log less the status reads of following at its end.
startup_wire() {
    awk '{ line[NR] = $0 } END { n = NR; while (n > 0 && line[n] == "IF;") n--; for (i = 1; i <= n; i++) print line[i] }' \
        "$WORK/wire.log"
}

# run DEVICE [PROFILE LINE]: Ravtune following the radio on DEVICE (given as RAVTUNE_COM1),
# up to the steady reads.
run() {
    rm -f "$WORK/wire.log"
    start_radio ts850s
    write_profile
    printf 'follow radio=1\r\n%s' "${2:-}" >>"$WORK/RAVTUNE.INI"
    device=$(echo "$1" | sed "s|PTY|$PTY|")
    case "$device" in
    rfc2217:* | tcp:*) start_ser2net ;;
    esac
    radio_device=$PTY
    PTY=$device
    start_ravtune
    PTY=$radio_device
    wait_for_window "Ravtune" 60 >/dev/null
    wait_following
}

quit() {
    frame=$(wait_for_window Ravtune 10)
    keys "$frame" alt+f x
    wait_for_exit 20
    [ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS"
    stop_ser2net
    standin_stop
}

# The first start reads the radio's memories into RADIO.RVS (with the fast link, sooner);
# the runs compared load that file instead, so their start-ups are the same short sequence.
run PTY 'fast link=1\r\n'
quit
[ -f "$WORK/RADIO.RVS" ] || fail "the first start-up saved no RADIO.RVS"
run PTY
startup_wire >"$WORK/pty.wire"
quit

run "tcp://127.0.0.1:$RAW_PORT"
startup_wire >"$WORK/tcp.wire"
quit
cmp -s "$WORK/pty.wire" "$WORK/tcp.wire" || { diff "$WORK/pty.wire" "$WORK/tcp.wire" >&2; fail "tcp:// start-up differs from the pty's"; }

NAME="rfc2217://127.0.0.1:$RFC_PORT"
run "$NAME"
startup_wire >"$WORK/rfc2217.wire"
cmp -s "$WORK/pty.wire" "$WORK/rfc2217.wire" || { diff "$WORK/pty.wire" "$WORK/rfc2217.wire" >&2; fail "rfc2217:// start-up differs from the pty's"; }

# ser2net killed mid-poll: port gone, one message; back with ser2net, no restart.
stop_ser2net
wait_for_window "Ravtune - $NAME is gone" 10 >/dev/null
[ "$(xdotool search --name '^ERROR$' | wc -l)" = 1 ] || fail "not one message box"
sleep 3
mark=$(wire_count)
start_ser2net
wait_for_window "Ravtune" 10 >/dev/null
wait_for_wire_after "$mark" "ID;" 10
wait_for_wire_after "$mark" "fn1;" 20  # identified again and fully read
# The box that said the connection was lost goes by itself once the radio answers again,
# and no second one came.
i=0
while xdotool search --name '^ERROR$' >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 100 ] && fail "the lost-connection box stayed up after the radio was back"
    sleep 0.1
done
quit
echo "PASS network_port"
