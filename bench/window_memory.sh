#!/bin/sh
# Resident memory of the analysis window around bootstraps of 20 predictors (200 draws, n = 500,
# on every core): after the window shows, after the first run's results show, and after four
# more. Run from a build folder's bin: sh bench/window_memory.sh build/bin [RUNS] [DRAWS]
set -eu
bin=${1:?give the folder of the built programs}
QT_QPA_PLATFORM=offscreen "$bin/window_memory" "${2:-5}" "${3:-200}" 2>/dev/null
