#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# datelark's start-up against its two floors (FloorWindow.cpp) as ratios per pair: plain Qt
# showing the same window, and the same program owning its name on the session bus through
# Qt D-Bus, as a program that runs once per session must. Each round runs the three whole
# processes back to back, in an order that goes through all six in turn, so that none gains
# from its place and a drift of the machine between rounds cancels out; each floor's run and
# datelark's of the same round make a pair. Prints, per platform and floor, the median of the
# pairs' ratios of wall time, of the time to the first window on the screen and of the peak
# memory, with a bootstrap 95 % interval. Same set-up as startup_floor.sh. PLATFORMS picks the
# platforms ("offscreen xcb" unless set).
#   bench/startup_pairs.sh BUILD_DIR [ROUNDS] [FLOOR_OPTION...]   e.g. --whole-window
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
rounds=${2:-300}
shift $(($# < 2 ? $# : 2))
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [ -z "${INSIDE_SESSION:-}" ]; then
    exec env INSIDE_SESSION=1 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
        "$0" "$build" "$rounds" "$@"
fi

# shellcheck source=StartupSetup.sh
source "$root/bench/StartupSetup.sh"
export LD_PRELOAD=$shim

run_one() {
    case $1 in
    app) "$run" "$build/src/app/datelark" "$work/full.dlk" >>app ;;
    floor) "$run" "$build/bench/bench_floor_window" "${floor_options[@]}" >>floor ;;
    named) "$run" "$build/bench/bench_floor_window" --own-name "${floor_options[@]}" >>named ;;
    esac
}

floor_options=("$@")
orders=("app floor named" "floor named app" "named app floor"
    "app named floor" "named floor app" "floor app named")
for platform in ${PLATFORMS:-offscreen xcb}; do
    export QT_QPA_PLATFORM=$platform
    : >app; : >floor; : >named
    for i in $(seq "$rounds"); do
        for program in ${orders[$((i % 6))]}; do
            run_one "$program"
        done
    done
    # Each line: wall ms, peak KiB, first window ms.
    for yardstick in floor named; do
        paste -d' ' app "$yardstick" | python3 -c '
import random, statistics, sys
wall, shown, peak = [], [], []
for line in sys.stdin:
    a = [float(x) for x in line.split()]
    wall.append(a[0] / a[3])
    peak.append(a[1] / a[4])
    shown.append(a[2] / a[5])
def interval(ratios):
    medians = sorted(statistics.median(random.choices(ratios, k=len(ratios))) for _ in range(2000))
    return medians[50], medians[1949]
floor = "the floor owning its name" if sys.argv[2] == "named" else "plain Qt"
for name, ratios in (("wall time", wall), ("first window", shown), ("peak memory", peak)):
    low, high = interval(ratios)
    print("%s: %s, datelark : %s, median of %d pairs %.3f (95%% %.3f-%.3f)"
          % (sys.argv[1], name, floor, len(ratios), statistics.median(ratios), low, high))
' "$platform" "$yardstick"
    done
done
