#!/bin/sh
# Fails on an include that runs up a layer. The arrows run app -> ui -> toolkit -> engine and
# cli -> engine; tests, bench and fuzz may use any layer. The engine and the command line include
# no Qt header at all.
set -eu
cd "$(dirname "$0")/.."

allowed() {
    case $1 in
    engine) echo "engine" ;;
    toolkit) echo "engine toolkit" ;;
    ui) echo "engine toolkit ui" ;;
    app) echo "engine toolkit ui app" ;;
    cli) echo "engine cli" ;;
    esac
}

report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
for layer in engine toolkit ui app cli; do
    [ -d "$layer" ] || continue
    ok=$(allowed "$layer")
    for file in $(find "$layer" -name '*.h' -o -name '*.cpp'); do
        grep -n '^#include "[a-z]*/' "$file" | while IFS= read -r line; do
            target=$(printf '%s\n' "$line" | sed 's/^[0-9]*:#include "\([a-z]*\)\/.*/\1/')
            case " $ok " in
            *" $target "*) ;;
            *) echo "$file:${line%%:*}: $layer must not include $target: ${line#*:}" ;;
            esac
        done
        case $layer in
        engine | cli)
            grep -n '^#include <Q' "$file" | sed "s|^|$file:|;s|\$| (no Qt in $layer)|" || true
            ;;
        esac
    done
done >"$report" 2>&1 || status=1
if [ -s "$report" ]; then
    cat "$report"
    status=1
fi
[ "$status" -eq 0 ] && echo "layers: every include runs down"
exit "$status"
