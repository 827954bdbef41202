#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `datelark-cli due` of a full 64-entry book against `remind -q` on the same 64 yearly events
# with the same advance notice, as whole processes. Goal: at most 1.0 times remind's wall time.
#   bench/due_vs_remind.sh BUILD_DIR [RUNS]
# Needs remind (apt-get install -y remind); hyperfine when present (apt-get install -y
# hyperfine), else alternating runs timed with date +%s%N.
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
runs=${2:-300}
cli="$build/src/cli/datelark-cli"
command -v remind >/dev/null || { echo "remind is not installed (apt-get install -y remind)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/bench_make_full_book" "$work/full.dlk"

# A Wednesday noon the day before six of the events: the Monday-to-Friday shift moves no window
# and both programs have something to say.
day="2024-02-07"
now="$day 12:00:00"
# The full book keeps the default notice of one day; remind's +1 warns as far ahead.
ahead=1

# One REM line per entry, from the next occurrence of each as the companion reports it.
"$cli" upcoming "$work/full.dlk" --now "$now" --days 400 |
    awk -F'\t' -v ahead="$ahead" '{
        split($1, d, /[- ]/)
        months = "JanFebMarAprMayJunJulAugSepOctNovDec"
        printf "REM %d %s +%d MSG %s\n", d[3] + 0, substr(months, (d[2] - 1) * 3 + 1, 3), ahead, $2
    }' >"$work/full.rem"
count=$(wc -l <"$work/full.rem")
[ "$count" -eq 64 ] || { echo "expected 64 events, made $count" >&2; exit 1; }

echo "due:    $("$cli" due "$work/full.dlk" --now "$now" | wc -l) entries announced"
echo "remind: $(remind -q "$work/full.rem" "$day" | grep -c . || true) lines (banner included)"

due_cmd=("$cli" due "$work/full.dlk" --now "$now")
remind_cmd=(remind -q "$work/full.rem" "$day")

if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 20 --runs "$runs" --export-json "$work/result.json" \
        "$cli due $work/full.dlk --now '$now'" "remind -q $work/full.rem $day" >&2
    python3 - "$work/result.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
due, rem = r[0], r[1]
print(f"datelark-cli due: mean {due['mean']*1e6:.0f} us, median {due['median']*1e6:.0f} us")
print(f"remind -q:        mean {rem['mean']*1e6:.0f} us, median {rem['median']*1e6:.0f} us")
print(f"ratio (median):   {due['median'] / rem['median']:.3f}")
PY
else
    median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
    : >"$work/due"; : >"$work/remind"
    for _ in $(seq "$runs"); do
        t0=$(date +%s%N); "${due_cmd[@]}" >/dev/null; t1=$(date +%s%N)
        echo $(((t1 - t0) / 1000)) >>"$work/due"
        t0=$(date +%s%N); "${remind_cmd[@]}" >/dev/null; t1=$(date +%s%N)
        echo $(((t1 - t0) / 1000)) >>"$work/remind"
    done
    due_us=$(median <"$work/due"); remind_us=$(median <"$work/remind")
    echo "datelark-cli due: median ${due_us} us"
    echo "remind -q:        median ${remind_us} us"
    echo "ratio (median):   $(echo "$due_us / $remind_us" | bc -l | cut -c1-5)"
fi
