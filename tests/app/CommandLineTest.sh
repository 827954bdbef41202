#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's command line without any display: --help and --version as the only
# argument answer on standard output with 0; everything else ends with 1 and one line naming
# DISPLAY and WAYLAND_DISPLAY, never with Qt's abort, whether no display is named or the one
# named does not answer.
set -euo pipefail
binary=$1
version=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs the program with the environment given, without a display of the test's own.
run() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" >out 2>err || status=$?
}

run "$binary" --help
[ "$status" -eq 0 ] || fail "--help ended with $status"
head -n 1 out | grep -qx 'Usage: datelark \[--from-desktop\] \[DOCUMENT \[Y\]\]' || fail "--help printed: $(cat out)"
grep -q -- '--version' out || fail "--help does not list --version"
[ ! -s err ] || fail "--help said on stderr: $(cat err)"

run "$binary" --version
[ "$status" -eq 0 ] && [ "$(cat out)" = "datelark $version" ] || fail "--version ($status): $(cat out)"

expect_one_line() {
    [ "$status" -eq 1 ] || fail "$1: status $status, stderr: $(cat err)"
    [ "$(wc -l <err)" -eq 1 ] || fail "$1: not one line: $(cat err)"
    grep -q DISPLAY err && grep -q WAYLAND_DISPLAY err || fail "$1: $(cat err)"
    [ ! -s out ] || fail "$1 printed: $(cat out)"
}
run "$binary"
expect_one_line "no display"
run "$binary" book.dlk Y
expect_one_line "a document and no display"
run "$binary" --help more
expect_one_line "--help that is not the only argument"
run "$binary" ./--help
expect_one_line "a document named ./--help"
run DISPLAY="$work/no-x-server:0" "$binary" book.dlk
expect_one_line "an X display that does not answer"
grep -q "DISPLAY=$work/no-x-server:0" err || fail "the line does not name the display: $(cat err)"
run WAYLAND_DISPLAY="$work/no-compositor" "$binary"
expect_one_line "a Wayland display that does not answer"
run QT_QPA_PLATFORM=wayland "$binary"
expect_one_line "Wayland asked for without a display"
echo "--help and --version answered; without a display each start ended with one line"
