#!/bin/sh
# Fails on an include that runs up a layer, or up a room inside a layer. The arrows run
# app -> ui -> toolkit -> engine, ui -> pdf -> engine and cli -> engine (and pdf); inside the engine text <- data <- analysis
# <- run and matrix, and document over text, data, analysis and matrix; inside ui base <- menu and matrix <- analysis <- windows. Tests, bench and fuzz may use
# any layer. The engine, the PDF reader and the command line include no Qt header at all.
set -eu
cd "$(dirname "$0")/.."

layers=
for layer in engine toolkit pdf ui app cli; do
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
        allowed["pdf"] = " engine pdf "
        allowed["ui"] = " engine toolkit pdf ui "
        allowed["app"] = " engine toolkit ui app "
        allowed["cli"] = " engine pdf cli "
        # The rooms a room may use, itself included.
        rooms["engine/text"] = " text "
        rooms["engine/data"] = " text data "
        rooms["engine/analysis"] = " text data analysis "
        rooms["engine/run"] = " text data analysis run "
        rooms["engine/matrix"] = " text data analysis matrix "
        rooms["engine/document"] = " text data analysis matrix document "
        rooms["ui/base"] = " base "
        rooms["ui/menu"] = " base menu "
        rooms["ui/matrix"] = " base matrix "
        rooms["ui/analysis"] = " base menu matrix analysis "
        rooms["ui/windows"] = " base menu analysis windows "
    }
    {
        split($1, path, "/")
        layer = path[1]
        text = substr($0, length($1) + length($2) + 3)
        if (match(text, /^#include "[a-z]*\//)) {
            target = substr(text, 11, RLENGTH - 11)
            if (index(allowed[layer], " " target " ") == 0) {
                printf "%s:%s: %s must not include %s: %s\n", $1, $2, layer, target, text
            } else if (target == layer && (layer == "engine" || layer == "ui")) {
                room = layer "/" path[2]
                split(substr(text, 11), included, "/")
                if (!(room in rooms))
                    printf "%s:%s: %s is no room of %s\n", $1, $2, room, layer
                else if (index(rooms[room], " " included[2] " ") == 0)
                    printf "%s:%s: %s must not include %s/%s: %s\n", $1, $2, room, layer,
                        included[2], text
            }
        } else if ((layer == "engine" || layer == "pdf" || layer == "cli") && text ~ /^#include <Q/) {
            printf "%s:%s:%s (no Qt in %s)\n", $1, $2, text, layer
        } else if (layer != "pdf" && text ~ /^#include <poppler/) {
            printf "%s:%s:%s (poppler only in pdf)\n", $1, $2, text
        }
    }')
if [ -n "$report" ]; then
    printf '%s\n' "$report"
    exit 1
fi
echo "layers: every include runs down"
