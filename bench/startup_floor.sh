#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# datelark's start-up against its floor, plain Qt showing the same window (FloorWindow.cpp):
# paired runs of whole processes, each ended once its first window is shown (QuitWhenShown,
# preloaded into both), on the offscreen platform and under Xvfb, all on one private session
# bus, with the program's icons in the icon theme as a package installs them. Each pair runs the
# floor twice, as it is and owning a name on the bus (--own-name). Prints the median wall time
# from fork to exit, the median peak memory and the median time from fork to the first window
# on the screen of each, and datelark's ratios to each floor.
#   bench/startup_floor.sh BUILD_DIR [PAIRS]
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
pairs=${2:-40}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [ -z "${INSIDE_SESSION:-}" ]; then
    exec env INSIDE_SESSION=1 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$0" "$@"
fi

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }

# shellcheck source=StartupSetup.sh
source "$root/bench/StartupSetup.sh"

# The floor as it is, and as a program that runs once per session: owning its name on the bus.
for platform in offscreen xcb; do
    : >app; : >floor; : >floor_named
    for _ in $(seq "$pairs"); do
        QT_QPA_PLATFORM=$platform LD_PRELOAD=$shim "$run" "$build/src/app/datelark" "$work/full.dlk" >>app
        QT_QPA_PLATFORM=$platform LD_PRELOAD=$shim "$run" "$build/bench/bench_floor_window" >>floor
        QT_QPA_PLATFORM=$platform LD_PRELOAD=$shim "$run" "$build/bench/bench_floor_window" \
            --own-name >>floor_named
    done
    for yardstick in floor floor_named; do
        app_ms=$(cut -d' ' -f1 app | median); floor_ms=$(cut -d' ' -f1 $yardstick | median)
        app_kb=$(cut -d' ' -f2 app | median); floor_kb=$(cut -d' ' -f2 $yardstick | median)
        app_up=$(cut -d' ' -f3 app | median); floor_up=$(cut -d' ' -f3 $yardstick | median)
        echo "$platform against $yardstick:" \
            "wall datelark ${app_ms} ms, ${floor_ms} ms, ratio $(ratio "$app_ms" "$floor_ms");" \
            "peak ${app_kb} KiB, ${floor_kb} KiB, ratio $(ratio "$app_kb" "$floor_kb");" \
            "first window ${app_up} ms, ${floor_up} ms, ratio $(ratio "$app_up" "$floor_up")"
    done
done
