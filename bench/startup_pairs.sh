#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# datelark's start-up against its floor (FloorWindow.cpp) as a ratio per pair: each pair runs
# the two whole processes back to back, in turn which goes first, so that neither gains from
# running second and a drift of the machine between pairs cancels out. Prints, per platform, the
# median of the pairs' ratios of wall time and of the time to the first window on the screen,
# with a bootstrap 95 % interval. Same set-up as startup_floor.sh. PLATFORMS picks the platforms
# ("offscreen xcb" unless set).
#   bench/startup_pairs.sh BUILD_DIR [PAIRS] [FLOOR_OPTION...]   e.g. --whole-window
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
pairs=${2:-300}
shift $(($# < 2 ? $# : 2))
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [ -z "${INSIDE_SESSION:-}" ]; then
    exec env INSIDE_SESSION=1 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
        "$0" "$build" "$pairs" "$@"
fi

# shellcheck source=StartupSetup.sh
source "$root/bench/StartupSetup.sh"
export LD_PRELOAD=$shim

for platform in ${PLATFORMS:-offscreen xcb}; do
    : >app; : >floor
    for i in $(seq "$pairs"); do
        if [ $((i % 2)) -eq 0 ]; then
            QT_QPA_PLATFORM=$platform "$run" "$build/src/app/datelark" "$work/full.dlk" >>app
            QT_QPA_PLATFORM=$platform "$run" "$build/bench/bench_floor_window" "$@" >>floor
        else
            QT_QPA_PLATFORM=$platform "$run" "$build/bench/bench_floor_window" "$@" >>floor
            QT_QPA_PLATFORM=$platform "$run" "$build/src/app/datelark" "$work/full.dlk" >>app
        fi
    done
    # Each line: wall ms, peak KiB, first window ms.
    paste -d' ' app floor | python3 -c '
import random, statistics, sys
wall, shown = [], []
for line in sys.stdin:
    a = [float(x) for x in line.split()]
    wall.append(a[0] / a[3])
    shown.append(a[2] / a[5])
def interval(ratios):
    medians = sorted(statistics.median(random.choices(ratios, k=len(ratios))) for _ in range(2000))
    return medians[50], medians[1949]
for name, ratios in (("wall time", wall), ("first window", shown)):
    low, high = interval(ratios)
    print("%s: %s, datelark : floor, median of %d pairs %.3f (95%% %.3f-%.3f)"
          % (sys.argv[1], name, len(ratios), statistics.median(ratios), low, high))
' "$platform"
done
