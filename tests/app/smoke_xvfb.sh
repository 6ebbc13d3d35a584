#!/bin/sh
# Starts the built program on its own X server, without a window manager, as a person would use
# it: the About window first, the hand-over to the control window, and exit status 0 after the
# control window is closed or Exit is chosen.
# Usage: smoke_xvfb.sh <Varimond executable>
set -eu

exe=$1
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool xprop python3; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is missing"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Xvfb picks a free display itself and writes its number once it listens.
# -noreset: Xvfb would otherwise reset, refusing connections meanwhile, whenever its last
# client leaves, and the next program started would fail to connect.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
tries=0
until [ -s "$work/display" ]; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    sleep 0.1
done
DISPLAY=:$(cat "$work/display")
export DISPLAY
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY || true

fail() {
    echo "FAIL: $*"
    exit 1
}

# The visible windows of the program with their size and name, one "id WxH name" a line. The
# About window has no name: it is told by its size.
windows() {
    for id in $(xdotool search --onlyvisible --pid "$app_pid" '' 2>/dev/null); do
        [ "$(xdotool getwindowpid "$id" 2>/dev/null)" = "$app_pid" ] || continue
        size=$(xdotool getwindowgeometry "$id" | sed -n 's/^ *Geometry: //p')
        echo "$id $size $(xdotool getwindowname "$id")"
    done
}

# Waits up to $1 tenths of a second for a line of `windows` that matches the pattern $2.
await_window() {
    limit=$1
    pattern=$2
    n=0
    while [ "$n" -lt "$limit" ]; do
        line=$(windows | grep -E "$pattern" | head -n 1 || true)
        if [ -n "$line" ]; then
            echo "${line%% *}"
            return 0
        fi
        sleep 0.1
        n=$((n + 1))
    done
    return 1
}

about_pattern='^[0-9]+ 545x400 '
control_pattern='^[0-9]+ 700x[0-9]+ Varimond$'

start() {
    # A file named on the command line is not opened: the program starts as always.
    "$exe" "$here/smoke_xvfb.sh" >"$work/app.log" 2>&1 &
    app_pid=$!
    about=$(await_window 150 "$about_pattern") || { cat "$work/app.log"; fail "no About window"; }
    [ "$(windows | wc -l)" -eq 1 ] || fail "more than the About window at start: $(windows)"
    # No title and no frame buttons: the Motif hints ask for no decoration at all.
    hints=$(xprop -id "$about" _MOTIF_WM_HINTS | sed 's/.*= //')
    decorations=$(echo "$hints" | cut -d, -f3 | tr -d ' ')
    [ "$decorations" = 0x0 ] || fail "About window decorations $hints"
    # No title for task lists either (Qt would give an empty one the program's name).
    names=$(xprop -id "$about" _NET_WM_NAME WM_NAME)
    echo "$names" | grep -q Varimond && fail "About window named: $names"
    [ -z "$(xdotool getwindowname "$about")" ] || fail "About window named: $names"
}

# Waits for the program to end and checks its status.
await_exit() {
    n=0
    while kill -0 "$app_pid" 2>/dev/null; do
        n=$((n + 1))
        [ "$n" -lt 100 ] || fail "the program is still running after $1"
        sleep 0.1
    done
    status=0
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" -eq 0 ] || { cat "$work/app.log"; fail "exit status $status after $1"; }
    echo "ok: $1 ends the program with exit status 0"
}


# 1. Left alone, the About window hands over after four seconds; closing the control window
#    (WM_DELETE_WINDOW, as a window manager's close button sends it) quits.
start
sleep 2
windows | grep -qE "$about_pattern" || fail "the About window went before its time"
control=$(await_window 80 "$control_pattern") || fail "no hand-over to the control window"
windows | grep -qE "$about_pattern" && fail "the About window is still shown: $(windows)"
python3 "$here/smoke_close_window.py" "$control"
await_exit "closing the control window"

# 2. A click on the About window hands over at once; File > Exit by its access keys quits.
start
xdotool mousemove --window "$about" 270 230 click 1
control=$(await_window 20 "$control_pattern") || fail "a click did not hand over"
xdotool windowfocus --sync "$control"
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key x
await_exit "File > Exit"

# 3. A key on the About window hands over at once; the About window never keeps the program
#    running, even when shown again from the menu.
start
xdotool windowfocus --sync "$about"
xdotool key Escape
control=$(await_window 20 "$control_pattern") || fail "Escape did not hand over"
xdotool windowfocus --sync "$control"
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key Down Return
await_window 20 "$about_pattern" >/dev/null || fail "About Varimond did not show the About window"
python3 "$here/smoke_close_window.py" "$control"
await_exit "closing the control window with the About window shown"
