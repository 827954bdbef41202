# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the start-up benchmarks once they run inside their Xvfb and private session bus,
# with $build and $root set: a folder of their own as home, a full 64-entry book whose check is
# done today (so no announcement opens over the window), and the program's icons in the hicolor
# theme of XDG_DATA_DIRS as the package installs them. Leaves $work, $run and $shim.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export HOME=$work XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$build/bench/bench_make_full_book" "$work/full.dlk"
echo $((2180498 + $(date +%s) / 86400)) >"$work/timer.txt"
icons=$work/share/icons/hicolor
mkdir -p "$icons/scalable/apps"
cp "$root/data/icons/org.datelark.Datelark.svg" "$icons/scalable/apps/"
for picture in "$build"/data/icons/*/org.datelark.Datelark.png; do
    size=$(basename "$(dirname "$picture")")
    mkdir -p "$icons/$size/apps"
    cp "$picture" "$icons/$size/apps/"
done
export XDG_DATA_DIRS=$work/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
shim=$build/bench/libbench_quit_when_shown.so
run=$build/bench/bench_whole_process
