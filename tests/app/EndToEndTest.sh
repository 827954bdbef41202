#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A person's session with the real program, by keyboard only: start on a copy of the sample
# book, add an entry (Alt+A, the two names, Enter), save it (Alt+F, S), quit (Alt+Q). The saved
# document must then hold the new entry beside the old ones. Runs in an X server of its own.
set -euo pipefail
# shellcheck source=RealProgram.sh
source "$(dirname "${BASH_SOURCE[0]}")/RealProgram.sh"
binary=$1
cli=$2
book=$3

work=$(mktemp -d)
# The recent books are kept in the configuration folder: the test has one of its own.
export XDG_CONFIG_HOME="$work/config"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp "$book" "$work/book.dlk"
cd "$work"
before=$("$cli" list "$work/book.dlk" | wc -l)

visible_windows() {
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l
}

"${before_the_check[@]}" "$binary" "$work/book.dlk" &
pid=$!

main=$(wait_for_window "Datelark")
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+a

editor=$(wait_for_window "Datelark - Information Edit")
xdotool windowfocus --sync "$editor"
# The first name has the focus when the editor opens; Tab goes on to the last name.
xdotool type --delay 20 "Grace"
xdotool key Tab
xdotool type --delay 20 "Hopper"
xdotool key Return
wait_until_gone "Datelark - Information Edit"

xdotool windowfocus --sync "$main"
shown=$(visible_windows)
xdotool key --clearmodifiers alt+f
# The File menu is a window of its own once it has dropped down.
wait_until '[ "$(visible_windows)" -gt "$shown" ]' "the File menu did not drop down after Alt+F"
xdotool key s
wait_until '"$cli" list "$work/book.dlk" | grep -q "Hopper, Grace"' "S in the File menu saved no entry"

xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+q
wait_until '! kill -0 "$pid" 2>/dev/null' \
    "datelark did not end after Alt+Q (an unsaved-changes question would keep it open)"
wait "$pid" || true
pid=""

listing=$("$cli" list "$work/book.dlk")
echo "$listing"
grep -q "Hopper, Grace  (Current)" <<<"$listing" || { echo "the saved book lacks the new entry" >&2; exit 1; }
after=$(wc -l <<<"$listing")
[ "$after" -eq $((before + 1)) ] || { echo "expected $((before + 1)) entries, found $after" >&2; exit 1; }
echo "the saved book holds the new entry and the $before it had"
