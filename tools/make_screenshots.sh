#!/bin/sh
# Makes the README's pictures of the four windows from the real program, driven as a person
# would on an X server of its own (no window manager, so the windows have no frames):
#   docs/about-window.png        the About window as it opens
#   docs/control-window.png      the control window after the worked example (4 predictors,
#                                R-square .35, tests/fixtures/example.txt)
#   docs/information-window.png  the information window, opened from the Window menu
#   docs/analysis-window.png     the analysis window of that run, opened from the Window menu
# Usage: tools/make_screenshots.sh [build directory, default build-shots]
#        JOBS (parallel build jobs, default 2)
# Needs cmake, Qt 6 (tools/install-deps.sh) and the Debian packages xvfb, xdotool, xclip,
# imagemagick.
# shellcheck disable=SC2016 # awk programs stand in single quotes
set -eu
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-shots}
case $build in /*) ;; *) build=$root/$build ;; esac

missing=
for need in cmake:cmake Xvfb:xvfb xdotool:xdotool xclip:xclip import:imagemagick identify:imagemagick; do
    command -v "${need%%:*}" >/dev/null 2>&1 || missing="$missing ${need#*:}"
done
if [ -n "$missing" ]; then
    echo "make_screenshots: missing, install with apt-get:$missing" >&2
    exit 1
fi

# Only the program: no tests, no benchmarks.
[ -f "$build/CMakeCache.txt" ] ||
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
        -DVARIMOND_BUILD_TESTS=OFF -DVARIMOND_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target Varimond -j "${JOBS:-2}" >/dev/null
program=$build/bin/Varimond

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
    echo "make_screenshots: $*" >&2
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- ${log##*/}" >&2; cat "$log" >&2; }
    done
    exit 1
}

# Xvfb picks a free display and writes its number once it listens.
# -noreset: Xvfb would otherwise reset, refusing connections meanwhile, whenever its last
# client leaves, and the next program started would fail to connect.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
tries=0
until [ -s "$work/display" ]; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || fail "Xvfb did not start"
    sleep 0.1
done
DISPLAY=:$(cat "$work/display")
export DISPLAY

# A clean environment, so that the pictures do not depend on who runs this: no personal Qt
# settings, scaling or style; the C locale's date form in the report.
mkdir -m 700 "$work/home" "$work/runtime"
env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" DISPLAY="$DISPLAY" \
    LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$program" >"$work/varimond.log" 2>&1 &
app_pid=$!

# Runs "$@" every tenth of a second until it prints something; prints that.
wait_for() {
    what=$1
    shift
    tries=0
    while :; do
        kill -0 "$app_pid" 2>/dev/null || fail "Varimond ended while waiting for $what"
        found=$("$@") || true
        [ -z "$found" ] || { echo "$found"; return 0; }
        tries=$((tries + 1))
        [ "$tries" -lt 200 ] || fail "timed out waiting for $what"
        sleep 0.1
    done
}

# The program's visible windows, one a line: id width height name.
windows() {
    for id in $(xdotool search --onlyvisible --pid "$app_pid" "" 2>/dev/null); do
        geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || continue
        width=$(echo "$geometry" | sed -n 's/^WIDTH=//p')
        height=$(echo "$geometry" | sed -n 's/^HEIGHT=//p')
        echo "$id $width $height $(xdotool getwindowname "$id" 2>/dev/null || true)"
    done
}

# The first visible window matching an awk condition on $2 (width), $3 (height), $4 (name).
window_where() {
    windows | awk "$1 { print \$1; exit }"
}

# A window's picture, without the time stamps that would make every run differ. A picture of
# few colours means the window was not painted.
capture() {
    import -window "$1" +set date:create +set date:modify -define png:exclude-chunks=date,time \
        "$work/$2"
    colours=$(identify -format '%k' "$work/$2")
    [ "$colours" -gt 16 ] || fail "$2 has only $colours colours: the window was not painted"
}

click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# The About window: its picture as it opens, then a click hands over to the control window.
about=$(wait_for "the About window" window_where '$2 == 545 && $3 == 400')
about_seen=$(date +%s.%N)
sleep 1
capture "$about" about-window.png
click "$about" 272 200
control=$(wait_for "the control window" window_where '$2 == 700 && $3 > 600 && $4 == "Varimond"')
top=$(($(windows | awk -v id="$control" '$1 == id { print $3 }') - 600)) # the menu bar's height

# The About window's timer brings the control window to the front once, 4 s after it opened:
# let that pass, so that it cannot take the focus from the open dialog.
sleep "$(awk -v seen="$about_seen" -v now="$(date +%s.%N)" \
    'BEGIN { left = seen + 4.5 - now; print (left > 0 ? left : 0) }')"

# Places in the control window's content area, below the menu bar.
click_content() {
    xdotool windowfocus --sync "$control"
    click "$control" "$1" $(($2 + top))
}

# The worked example: the number of predictors, the R-square, then Load Data and the file.
click_content 215 206
xdotool type --clearmodifiers --delay 30 4
click_content 608 205
xdotool type --clearmodifiers --delay 30 .35
others() { windows | awk -v control="$control" '$1 != control { print $1 }' | sort; }
others >"$work/before"
click_content 108 562
new_window() { others | comm -13 "$work/before" - | head -n 1; }
dialog=$(wait_for "the open dialog" new_window)
xdotool windowfocus --sync "$dialog"
others >"$work/before"
xdotool type --clearmodifiers --delay 30 "$root/tests/fixtures/example.txt"
sleep 0.5
# The file name completer may have opened a popup of its own: Escape closes only that.
if [ -n "$(new_window)" ]; then
    xdotool key --clearmodifiers Escape
    sleep 0.3
    xdotool windowfocus --sync "$dialog"
fi
xdotool key --clearmodifiers Return
dialog_open() { windows | awk -v id="$dialog" '$1 == id { found = 1 } END { if (!found) print "closed" }'; }
wait_for "the open dialog to close" dialog_open >/dev/null
sleep 1
capture "$control" control-window.png

# What the picture shows must be the finished report: copy the results area (after the picture,
# so that the selection is not in it) and look for its date line and its last numbers.
click_content 350 379
xdotool key --clearmodifiers ctrl+a ctrl+c
report() { xclip -selection clipboard -o 2>/dev/null | tr -d '\r' || true; }
wait_for "the report on the clipboard" report >"$work/report"
if ! grep -q "^Date: .*$(date +%Y)" "$work/report" ||
    ! grep -q '^X4  *+\.480  *+\.470  *+\.645' "$work/report" ||
    ! grep -q 'R-sq = 0\.35  *Average importance = \.250' "$work/report"; then
    fail "the results area does not hold the worked example's report: $(cat "$work/report")"
fi

# The Window menu, opened from the control window: Alt+F opens File, two steps right reach
# Window. Prints the open menu's id, width and height.
open_window_menu() {
    others >"$work/before"
    xdotool windowfocus --sync "$control"
    xdotool key --clearmodifiers --delay 100 alt+f Right Right
    # File and Edit open on the way; once the keys are handled only Window's menu is left open.
    sleep 1
    menu=$(others | comm -13 "$work/before" -)
    [ "$(echo "$menu" | grep -c .)" -eq 1 ] || fail "not one menu open after Alt+F Right Right: $menu"
    windows | awk -v id="$menu" '$1 == id { print $1, $2, $3 }'
}

# The information window: the second of the Window menu's three items.
# shellcheck disable=SC2046 # three words: id, width, height
set -- $(open_window_menu)
click "$1" $(($2 / 2)) $(($3 / 2))
info=$(wait_for "the information window" window_where '$4 == "Info"')
sleep 1
capture "$info" information-window.png

# The analysis window of the worked example's run: the Window menu's last item.
# shellcheck disable=SC2046 # three words: id, width, height
set -- $(open_window_menu)
click "$1" $(($2 / 2)) $(($3 * 5 / 6))
analysis=$(wait_for "the analysis window" window_where '$4 == "Analysis"')
sleep 1
capture "$analysis" analysis-window.png


mkdir -p docs
for picture in about-window.png control-window.png information-window.png analysis-window.png; do
    cp "$work/$picture" "docs/$picture"
    echo "docs/$picture: $(identify -format '%wx%h' "docs/$picture")"
done
