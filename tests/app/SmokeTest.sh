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

window=$(wait_for_window "Datelark")
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $window: ${WIDTH}x${HEIGHT}"
[ "$WIDTH" -gt 300 ] && [ "$HEIGHT" -gt 200 ] || { echo "the window is too small" >&2; exit 1; }

xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+q

wait_until '! kill -0 "$pid" 2>/dev/null' "datelark did not end after Alt+Q"
# Ended with an error, it fails the test (set -e).
wait "$pid"
echo "datelark ended with status 0"
