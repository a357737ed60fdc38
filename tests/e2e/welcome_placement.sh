#!/bin/sh
# The first run under a window manager (openbox): the welcome box opens centred over
# the program's window, wherever the window manager placed that window.
BIN=$1
. "$(dirname "$0")/e2e_lib.sh"
start_radio ts850s
mkdir -p "$WORK/config"  # no profile anywhere: the first run
start_ravtune
box=$(wait_for_window "Welcome to Ravtune" 20)
# The frame: the visible window titled Ravtune (Qt also keeps a hidden leader window).
frame=$(xdotool search --onlyvisible --name "^Ravtune" 2>/dev/null | head -n 1)
[ -n "$frame" ] || fail "no visible Ravtune window"
sleep 1  # the window manager's last move, if any
centre() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$((X + WIDTH / 2)) $((Y + HEIGHT / 2))"
}
set -- $(centre "$box") $(centre "$frame")
dx=$(($1 - $3)); dy=$(($2 - $4))
echo "welcome centre $1,$2; frame centre $3,$4"
[ ${dx#-} -le 24 ] && [ ${dy#-} -le 24 ] || fail "the welcome box is $dx,$dy from the frame's centre"
echo "PASS: welcome_placement"
