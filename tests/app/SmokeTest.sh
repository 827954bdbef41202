#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program on a copy of a book, waits for its window, quits it with the
# keyboard as a person would (Alt+Q, the Quit button's mnemonic) and checks that it ended.
# Runs in an X server of its own.
set -euo pipefail
# shellcheck source=RealProgram.sh
source "$(dirname "${BASH_SOURCE[0]}")/RealProgram.sh"
binary=$1
book=$2

work=$(mktemp -d)
# The recent books are kept in the configuration folder: the test has one of its own.
export XDG_CONFIG_HOME="$work/config"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$book" "$work/book.dlk"
cd "$work"

"${before_the_check[@]}" "$binary" "$work/book.dlk" &
pid=$!

window=""
for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name '^Datelark$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "datelark ended before showing its window" >&2; exit 1; }
    sleep 0.05
done
[ -n "$window" ] || { echo "no window titled Datelark appeared" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $window: ${WIDTH}x${HEIGHT}"
[ "$WIDTH" -gt 300 ] && [ "$HEIGHT" -gt 200 ] || { echo "the window is too small" >&2; exit 1; }

xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+q

for _ in $(seq 200); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        echo "datelark ended with status $?"
        exit 0
    fi
    sleep 0.05
done
echo "datelark did not end after Alt+Q" >&2
exit 1
