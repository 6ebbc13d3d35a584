#!/bin/sh
# Fails when a C++ file of the project differs from the layout .clang-format settles.
# clang-format-14, the version Debian 12 ships, so the check reads the same on every machine.
set -eu
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$format" >/dev/null 2>&1; then
    echo "SKIP: $format is missing (apt-get install clang-format-14)"
    exit 77
fi
git ls-files '*.cpp' '*.h' | xargs "$format" --dry-run -Werror
echo "format: every C++ file follows .clang-format"
