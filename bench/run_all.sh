#!/bin/sh
# Runs every benchmark side by side with its baseline and prints one table: start-up under Xvfb
# and offscreen and resident memory, each against the bare window; the Load Data run for p = 99
# and the analysis of its values; the append to a results area that already holds many reports.
# Usage: bench/run_all.sh [build directory, default build]
#        RUNS (start-up runs per program, default 20), MEMORY_RUNS (default 3)
set -eu
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
runs=${RUNS:-20}
memory_runs=${MEMORY_RUNS:-3}

for tool in Xvfb xdotool xclip hyperfine python3; do
    command -v "$tool" >/dev/null 2>&1 || { echo "bench: $tool is missing (tools/install-deps.sh)"; exit 1; }
done

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets="Varimond bare_window bare_text_window quit_on_show_style bench_run bench_analysis bench_append bench_analysis_wnd"
# shellcheck disable=SC2086 # one target a word
cmake --build "$build" --target $targets -j "${BENCH_JOBS:-2}" >/dev/null
bin=$build/bin

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
results=$work/results

echo "-- start-up under Xvfb ($runs runs each)" >&2
# -noreset: Xvfb would otherwise reset, refusing connections meanwhile, whenever its last
# client leaves, and the next program started would fail to connect.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
tries=0
until [ -s "$work/display" ]; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || { echo "bench: Xvfb did not start"; exit 1; }
    sleep 0.1
done
DISPLAY=:$(cat "$work/display")
export DISPLAY
python3 bench/bench_startup_xvfb.py "$runs" varimond="$bin/Varimond" bare="$bin/bare_window" >>"$results"

echo "-- start-up offscreen ($runs runs each)" >&2
# Both programs end once their first window is shown, by the same style plugin.
offscreen_env() {
    QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH=$build/bench-plugins QT_STYLE_OVERRIDE=quitonshow "$@"
}
for program in "$bin/Varimond" "$bin/bare_window"; do
    offscreen_env timeout 30 "$program" >/dev/null 2>&1 ||
        { echo "bench: $program did not end after its first window offscreen"; exit 1; }
done
offscreen_env hyperfine -N --warmup 3 --runs "$runs" --export-json "$work/offscreen.json" \
    -n varimond "$bin/Varimond" -n bare "$bin/bare_window" >"$work/hyperfine.log" 2>&1 ||
    { cat "$work/hyperfine.log"; exit 1; }
python3 -c '
import json, sys
for result in json.load(open(sys.argv[1]))["results"]:
    print("startup_offscreen", result["command"], "%.1f %.1f %.1f" % (
        result["median"] * 1000, result["min"] * 1000, result["max"] * 1000))
    # Processor time suffers less than wall time when the machine is shared.
    print("startup_cpu", result["command"], "%.1f" % ((result["user"] + result["system"]) * 1000))
' "$work/offscreen.json" >>"$results"

echo "-- resident memory ($memory_runs runs each)" >&2
python3 bench/bench_memory.py "$memory_runs" "$bin/Varimond" "$bin/bare_window" "$root" \
    "$bin/bare_text_window" >>"$results"

echo "-- microbenchmarks" >&2
micro() {
    QT_QPA_PLATFORM=offscreen "$bin/$1" --benchmark_format=json >"$work/$1.json" 2>/dev/null
    python3 -c '
import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    print("micro", sys.argv[2], b["name"], "%.2f" % b["real_time"], b["time_unit"])
' "$work/$1.json" "$1" >>"$results"
}
micro bench_run
micro bench_analysis
micro bench_document
micro bench_append
micro bench_analysis_wnd

python3 - "$results" <<'EOF'
import sys
rows = [line.split() for line in open(sys.argv[1])]
def find(kind, name):
    return next(r for r in rows if r[0] == kind and r[1] == name)

TARGET = 1.2
print()
print(f"{'Measure':<58}{'Varimond':>12}{'bare window':>13}{'ratio':>8}  target")
def compare(label, kind, column, unit, scale=1.0):
    ours = float(find(kind, "varimond")[column]) * scale
    base = float(find(kind, "bare")[column]) * scale
    ratio = ours / base
    verdict = "met" if ratio <= TARGET else "missed"
    print(f"{label:<58}{ours:>9.1f} {unit:<2}{base:>10.1f} {unit:<2}{ratio:>8.2f}  "
          f"<= {TARGET} {verdict}")
compare("start-up to first window mapped, Xvfb (median)", "startup_xvfb", 2, "ms")
compare("start-up to first window shown, offscreen (median)", "startup_offscreen", 2, "ms")
compare("start-up processor time (user + system), offscreen (mean)", "startup_cpu", 2, "ms")
compare("resident memory VmRSS, control window after a run", "memory", 2, "MB", 1 / 1024)
compare("peak resident memory VmHWM", "memory", 3, "MB", 1 / 1024)
units = {"ns": "ns", "us": "µs", "ms": "ms", "s": "s"}
for r in rows:
    if r[0] == "micro":
        print(f"{r[1] + ' ' + r[2]:<58}{float(r[3]):>9.2f} {units.get(r[4], r[4])}")
EOF
