#!/bin/sh
# varimond-cli on the worked example, whole process, against a C++ program that only prints
# "hello" (the floor of starting a process), timed by hyperfine; prints both means and the ratio.
# Usage: bench/bench_cli.sh [build directory, default build]   RUNS (default 300)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${RUNS:-300}
command -v hyperfine >/dev/null 2>&1 || { echo "bench: hyperfine is missing (tools/install-deps.sh)"; exit 1; }
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target varimond-cli hello -j "${BENCH_JOBS:-2}" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The date line as a script that wants reproducible output would have it, and as by default.
hyperfine -N --warmup 30 --runs "$runs" --export-json "$work/cli.json" \
    -n "varimond-cli (local time)" "$build/bin/varimond-cli -p 4 -r .35 tests/fixtures/example.txt" \
    -n hello "$build/bin/hello" >"$work/hyperfine.log" 2>&1 || { cat "$work/hyperfine.log"; exit 1; }
SOURCE_DATE_EPOCH=1615712700 hyperfine -N --warmup 30 --runs "$runs" --export-json "$work/epoch.json" \
    -n "varimond-cli (SOURCE_DATE_EPOCH)" \
    "$build/bin/varimond-cli -p 4 -r .35 tests/fixtures/example.txt" >>"$work/hyperfine.log" 2>&1 ||
    { cat "$work/hyperfine.log"; exit 1; }
python3 - "$work/cli.json" "$work/epoch.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"] + json.load(open(sys.argv[2]))["results"]
hello = next(r for r in results if r["command"] == "hello")
print(f"{'Program':<36}{'mean':>10}{'median':>10}{'min':>10}{'vs hello':>10}")
for r in results:
    ratio = r["mean"] / hello["mean"]
    print(f"{r['command']:<36}{r['mean'] * 1000:>8.2f}ms{r['median'] * 1000:>8.2f}ms"
          f"{r['min'] * 1000:>8.2f}ms{ratio:>10.2f}")
PY
