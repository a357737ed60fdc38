#!/bin/sh
# Runs a command on the X display (xvfb-run's) under the openbox window manager, so
# windows get the frames, placement and title bars a person's desktop gives them.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# Until openbox manages the screen (it announces itself on the root window).
i=0
while ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    i=$((i + 1))
    if [ $i -gt 100 ]; then
        echo "under_openbox: openbox did not start" >&2
        kill $wm 2>/dev/null
        exit 1
    fi
    sleep 0.1
done
"$@"
rc=$?
kill $wm 2>/dev/null
wait $wm 2>/dev/null
exit $rc
