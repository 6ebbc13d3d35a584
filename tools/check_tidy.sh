#!/bin/sh
# Runs clang-tidy-14 with the checks of .clang-tidy over every source of the programs, the tests
# and the benchmarks, through the compile database of a build made with
# CMAKE_EXPORT_COMPILE_COMMANDS=ON (made here when the build folder has none). Prints each finding
# and fails when there is one; skips (77) where clang-tidy-14 is not installed.
# Usage: tools/check_tidy.sh [build directory, default build]   JOBS (default 4)
set -eu
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
command -v run-clang-tidy-14 >/dev/null 2>&1 ||
    { echo "SKIP: run-clang-tidy-14 is missing (apt-get install clang-tidy-14)"; exit 77; }
if [ ! -f "$build/compile_commands.json" ]; then
    cmake -S . -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
fi
# The generated sources (moc, resources) must exist for the database's files to compile.
cmake --build "$build" -j "${JOBS:-4}" >/dev/null
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run-clang-tidy-14 -p "$build" -j "${JOBS:-4}" -quiet \
    "$root/(engine|pdf|cli|ui|toolkit|app|tests|bench)/.*\.cpp$" >"$log" 2>&1 || true
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" |
    grep -E "^$root/(engine|pdf|cli|ui|toolkit|app|tests|bench)/.*: (warning|error):" | sort -u || true)
if [ -n "$findings" ]; then
    echo "$findings"
    echo "FAIL: $(echo "$findings" | wc -l) clang-tidy findings"
    exit 1
fi
echo "clang-tidy: no findings"
