# The stand-in radio program (ravtune-radiosim) on a pseudo-terminal, for the shell tests.
# Sourced; one stand-in per script.
#
# standin_start PROGRAM DIR MODEL [--control] [ravtune-radiosim options...]
#   Starts PROGRAM --model MODEL with the options (--log FILE, --latency MS, ...), its
#   output in DIR/sim.out and DIR/sim.err, and waits up to 10 s for the device path it
#   prints: STANDIN_DEVICE holds it, STANDIN_PID the process. With --control its control
#   input is the fifo DIR/control, held open on descriptor 3 for standin_control (a fifo
#   with no writer would end the input at once). When it does not start, the reason goes
#   to standard error and the status is 1.
# standin_control LINE
#   Sends a control line (knob A 7050000, off, unplug, replug, state, ...) and waits up to
#   10 s for its one-line answer: STANDIN_ANSWER ("ok", the value, or "error: ...").
# standin_stop
#   Ends the stand-in and waits for it; safe to call when none runs.

STANDIN_PID=""
STANDIN_DEVICE=""
STANDIN_ANSWER=""
STANDIN_OUT=""
STANDIN_LINES=0
standin_control_open=""

standin_start() {
    standin_program=$1 standin_dir=$2 standin_model=$3
    shift 3
    STANDIN_OUT="$standin_dir/sim.out"
    : >"$STANDIN_OUT"  # there to be read before the stand-in has opened it
    if [ "${1:-}" = --control ]; then
        shift
        mkfifo "$standin_dir/control" || return 1
        "$standin_program" --model "$standin_model" "$@" <"$standin_dir/control" >"$STANDIN_OUT" \
            2>"$standin_dir/sim.err" &
        STANDIN_PID=$!
        # Opening blocks until the stand-in opens its end; so the stand-in has started.
        exec 3>"$standin_dir/control"
        standin_control_open=1
    else
        "$standin_program" --model "$standin_model" "$@" >"$STANDIN_OUT" 2>"$standin_dir/sim.err" &
        STANDIN_PID=$!
    fi
    STANDIN_LINES=1
    standin_wait_lines 1 || {
        echo "the stand-in radio did not start: $(cat "$standin_dir/sim.err")" >&2
        return 1
    }
    STANDIN_DEVICE=$(head -n 1 "$STANDIN_OUT")
    case "$STANDIN_DEVICE" in
    /dev/*) ;;
    *)
        echo "the stand-in radio printed no device path: $STANDIN_DEVICE $(cat "$standin_dir/sim.err")" >&2
        return 1
        ;;
    esac
}

# standin_wait_lines N: until the stand-in's output has N whole lines (10 s at most).
standin_wait_lines() {
    standin_tries=0
    while [ "$(wc -l <"$STANDIN_OUT")" -lt "$1" ]; do
        standin_tries=$((standin_tries + 1))
        [ $standin_tries -gt 200 ] && return 1
        kill -0 "$STANDIN_PID" 2>/dev/null || return 1
        sleep 0.05
    done
}

standin_control() {
    echo "$1" >&3
    STANDIN_LINES=$((STANDIN_LINES + 1))
    if ! standin_wait_lines "$STANDIN_LINES"; then
        STANDIN_ANSWER=""
        echo "the stand-in radio did not answer '$1'" >&2
        return 1
    fi
    STANDIN_ANSWER=$(sed -n "${STANDIN_LINES}p" "$STANDIN_OUT")
}

standin_stop() {
    if [ -n "$standin_control_open" ]; then
        exec 3>&-
        standin_control_open=""
    fi
    if [ -n "$STANDIN_PID" ]; then
        kill "$STANDIN_PID" 2>/dev/null
        wait "$STANDIN_PID" 2>/dev/null
        STANDIN_PID=""
    fi
}
