#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the two programs against their yardsticks, as whole processes.
#   bench/startup.sh BUILD_DIR [RUNS]
# GUI: time to the first mapped window and peak memory, datelark on a full 64-entry book
# against bench_minimal_dialog, alternating runs in one Xvfb. CLI: wall time and peak memory of
# `datelark-cli list` (and `list --json`) on a full 64-entry book against an empty C program.
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
runs=${2:-30}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [ -z "${INSIDE_XVFB:-}" ]; then
    # On a session bus of its own, as on a desktop: without one the single-instance check would
    # first try to start a bus.
    exec env INSIDE_XVFB=1 QT_QPA_PLATFORM=xcb dbus-run-session -- \
        xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/bench/bench_make_full_book" "$work/full.dlk"

: >gui_app; : >gui_base
for _ in $(seq "$runs"); do
    "$build/bench/bench_first_window" "$build/src/app/datelark" "$work/full.dlk" >>gui_app
    "$build/bench/bench_first_window" "$build/bench/bench_minimal_dialog" >>gui_base
done
app_ms=$(cut -d' ' -f1 gui_app | median); base_ms=$(cut -d' ' -f1 gui_base | median)
app_kb=$(cut -d' ' -f2 gui_app | median); base_kb=$(cut -d' ' -f2 gui_base | median)
echo "first window: datelark ${app_ms} ms, minimal dialog ${base_ms} ms, ratio $(echo "$app_ms / $base_ms" | bc -l | cut -c1-5)"
echo "peak memory:  datelark ${app_kb} KiB, minimal dialog ${base_kb} KiB, ratio $(echo "$app_kb / $base_kb" | bc -l | cut -c1-5)"

wall() { # median wall time in microseconds of running "$@" once, over $runs runs
    for _ in $(seq "$runs"); do
        local t0 t1
        t0=$(date +%s%N); "$@" >/dev/null; t1=$(date +%s%N)
        echo $(((t1 - t0) / 1000))
    done | median
}
cli_us=$(wall "$build/src/cli/datelark-cli" list "$work/full.dlk")
empty_us=$(wall "$build/bench/bench_empty_program")
cli_kb=$(/usr/bin/time -f %M "$build/src/cli/datelark-cli" list "$work/full.dlk" 2>&1 >/dev/null)
echo "cli list:     datelark-cli ${cli_us} us, empty C program ${empty_us} us, ratio $(echo "$cli_us / $empty_us" | bc -l | cut -c1-5); peak ${cli_kb} KiB"
json_us=$(wall "$build/src/cli/datelark-cli" list --json "$work/full.dlk")
json_kb=$(/usr/bin/time -f %M "$build/src/cli/datelark-cli" list --json "$work/full.dlk" 2>&1 >/dev/null)
echo "cli list --json: ${json_us} us, ratio $(echo "$json_us / $empty_us" | bc -l | cut -c1-5); peak ${json_kb} KiB"
