#!/bin/sh
# Fails on an include that runs up a layer. The arrows run app -> ui -> toolkit -> engine and
# cli -> engine; tests, bench and fuzz may use any layer. The engine and the command line include
# no Qt header at all.
set -eu
cd "$(dirname "$0")/.."

layers=
for layer in engine toolkit ui app cli; do
    [ -d "$layer" ] && layers="$layers $layer"
done
# One pass over every include line of the layers: "file:line:#include ...".
# shellcheck disable=SC2086
report=$(find $layers \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 grep -Hn '^#include [<"]' |
    awk -F: '
    BEGIN {
        allowed["engine"] = " engine "
        allowed["toolkit"] = " engine toolkit "
        allowed["ui"] = " engine toolkit ui "
        allowed["app"] = " engine toolkit ui app "
        allowed["cli"] = " engine cli "
    }
    {
        split($1, path, "/")
        layer = path[1]
        text = substr($0, length($1) + length($2) + 3)
        if (match(text, /^#include "[a-z]*\//)) {
            target = substr(text, 11, RLENGTH - 11)
            if (index(allowed[layer], " " target " ") == 0)
                printf "%s:%s: %s must not include %s: %s\n", $1, $2, layer, target, text
        } else if ((layer == "engine" || layer == "cli") && text ~ /^#include <Q/) {
            printf "%s:%s:%s (no Qt in %s)\n", $1, $2, text, layer
        }
    }')
if [ -n "$report" ]; then
    printf '%s\n' "$report"
    exit 1
fi
echo "layers: every include runs down"
