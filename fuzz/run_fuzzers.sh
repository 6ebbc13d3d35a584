#!/bin/sh
# Builds the fuzz targets with clang and runs each for FUZZ_SECONDS (60 by default), starting from
# seeds made of tests/fixtures. Fails on any crash, leak, hang or sanitizer report; skips, saying
# so, where clang's libFuzzer runtime is missing.
# Usage: fuzz/run_fuzzers.sh [build directory, default build-fuzz]
set -eu
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-fuzz}
case $build in /*) ;; *) build=$root/$build ;; esac
seconds=${FUZZ_SECONDS:-60}
# clang 14 is the one whose libFuzzer runtime the install script brings.
cxx=${FUZZ_CXX:-$(command -v clang++-14 || echo clang++)}

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }\n' \
    >"$probe/probe.cpp"
if ! command -v "$cxx" >/dev/null 2>&1 ||
    ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>"$probe/log"; then
    echo "SKIP: fuzzing needs $cxx with the libFuzzer runtime (Debian: clang, libclang-rt-14-dev)"
    sed 's/^/    /' "$probe/log" 2>/dev/null || true
    exit 0
fi

CXX=$cxx cmake -S fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${FUZZ_JOBS:-2}"

# Seeds, made afresh from the fixtures each time. A data-file input starts with three bytes:
# p (4), chunk size (4096, 4 or 6 bytes) and R-square (.35); see data_file_fuzzer.cpp.
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds/data_file_fuzzer" "$seeds/number_text_fuzzer" "$seeds/correlation_matrix_fuzzer" \
    "$seeds/delimited_text_fuzzer" "$seeds/spreadsheet_fuzzer"
n=0
for fixture in tests/fixtures/*; do
    [ -f "$fixture" ] || continue
    n=$((n + 1))
    { printf '\002\200\042'; cat "$fixture"; } >"$seeds/data_file_fuzzer/fixture$n"
    { printf '\002\003\042'; cat "$fixture"; } >"$seeds/data_file_fuzzer/fixture$n-chunked"
    if iconv -f UTF-8 -t UTF-16LE "$fixture" >"$probe/utf16" 2>/dev/null; then
        { printf '\002\005\042\377\376'; cat "$probe/utf16"; } >"$seeds/data_file_fuzzer/fixture$n-utf16"
    fi
    cut -f2,3 "$fixture" | tr '\t' '\n' | while IFS= read -r value; do
        [ -n "$value" ] || continue
        printf '%s' "$value" >"$seeds/number_text_fuzzer/$(printf '%s' "$value" | cksum | cut -d' ' -f1)"
    done
done
# A correlation-matrix input starts with one byte: the chunk size (4096 or 3 bytes).
for fixture in tests/fixtures/matrix/*; do
    case $fixture in *_expected.txt) continue ;; esac
    name=$(basename "$fixture" .txt)
    { printf '\200'; cat "$fixture"; } >"$seeds/correlation_matrix_fuzzer/$name"
    { printf '\002'; cat "$fixture"; } >"$seeds/correlation_matrix_fuzzer/$name-chunked"
done
# A delimited-text input starts with one byte of options (see delimited_text_fuzzer.cpp): found
# delimiter and decimal separator, then pairwise with frequency weights.
for fixture in tests/fixtures/data/*.csv tests/fixtures/data/*.tsv; do
    name=$(basename "$fixture")
    { printf '\000'; cat "$fixture"; } >"$seeds/delimited_text_fuzzer/$name"
    { printf '\140'; cat "$fixture"; } >"$seeds/delimited_text_fuzzer/$name-weighted"
done
# A spreadsheet input starts with one byte (see spreadsheet_fuzzer.cpp): the sheets and contents of
# the workbooks and OpenDocument files among the fixtures, where unzip is there to take them out.
command -v unzip >/dev/null 2>&1 || echo "note: no unzip, so the spreadsheet fuzzer starts without seeds"
for fixture in tests/fixtures/data/*.xlsx; do
    command -v unzip >/dev/null 2>&1 || break
    name=$(basename "$fixture" .xlsx)
    for part in $(unzip -Z1 "$fixture" 'xl/worksheets/*.xml' 2>/dev/null); do
        { printf '\000'; unzip -p "$fixture" "$part"; } >"$seeds/spreadsheet_fuzzer/$name-$(basename "$part")"
    done
done
for fixture in tests/fixtures/data/*.ods; do
    command -v unzip >/dev/null 2>&1 || break
    { printf '\001'; unzip -p "$fixture" content.xml; } >"$seeds/spreadsheet_fuzzer/$(basename "$fixture")"
done
# An R-square (.30) that the values do not add up to, a negative share and a value read in part.
printf '\002\200\035X1\t.18\t.25\nX2\t-.22\t.22\nX3\t0x1p-3\t.18\nX4\t.48\t.47\n' \
    >"$seeds/data_file_fuzzer/analysis-notes"
# A line that the repeat bits (0x70 of byte 1) stretch past the 64 KiB line bound.
printf '\002\163\042Long line without an end ' >"$seeds/data_file_fuzzer/long-line"
for value in .35 0.35 2.9 99.5 ' +.5' 1.2 -.0004 0.0005 1e400 -1e-400 1e-310 \
    123456789012345678901234567890.5; do
    printf '%s' "$value" >"$seeds/number_text_fuzzer/$(printf '%s' "$value" | cksum | cut -d' ' -f1)"
done

status=0
for target in data_file_fuzzer number_text_fuzzer correlation_matrix_fuzzer delimited_text_fuzzer \
    spreadsheet_fuzzer; do
    case $target in
    data_file_fuzzer | correlation_matrix_fuzzer | delimited_text_fuzzer | spreadsheet_fuzzer)
        max_len=16384 ;;
    *) max_len=1024 ;;
    esac
    corpus=$build/corpus/$target
    artifacts=$build/artifacts/$target/
    mkdir -p "$corpus" "$artifacts"
    echo "-- $target for $seconds seconds"
    if ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$artifacts" \
        "$corpus" "$seeds/$target" >"$build/$target.log" 2>&1; then
        grep -E '^(Done|stat::number_of_executed_units)' "$build/$target.log" || true
    else
        status=1
        echo "FAIL: $target found a fault; the input is under $artifacts"
        grep -vE '^#[0-9]+' "$build/$target.log" | tail -n 60
    fi
done
exit $status
