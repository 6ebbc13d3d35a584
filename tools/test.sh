#!/bin/sh
# Installs what is missing, builds Varimond and runs every test: the normal build, the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets for a
# bounded time (FUZZ_SECONDS each, 60 by default).
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

tools/install-deps.sh

echo "== build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizers"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVARIMOND_SANITIZE=ON -DVARIMOND_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzzing"
# Each fuzz target for FUZZ_SECONDS; skipped, with a message, where clang's libFuzzer is missing.
fuzz/run_fuzzers.sh build-fuzz
