#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One book, two writers, with the real programs: the window is open on a copy of the sample
# book, with no changes; import-vcard adds two people and the window loads them. A person added
# in the window then makes the companion turn a second import away, and Save writes all three
# beside the book's old entries. Runs in an X server of its own.
set -euo pipefail
# shellcheck source=RealProgram.sh
source "$(dirname "${BASH_SOURCE[0]}")/RealProgram.sh"
binary=$1
cli=$2
book=$3

work=$(mktemp -d)
export XDG_CONFIG_HOME="$work/config"
pid=""
watch=""
cleanup() {
    for p in $pid $watch; do
        kill "$p" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
cp "$book" "$work/book.dlk"
cd "$work"
before=$("$cli" list book.dlk | wc -l)
card() {
    printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nFN:%s\r\nBDAY:%s\r\nEND:VCARD\r\n' "$1" "$2"
}
{ card "Grace Hopper" 1906-12-09; card "Alan Turing" 1912-06-23; } >two.vcf
card "Katherine Johnson" 1918-08-26 >one.vcf

# Every rename onto a name in the folder and every close of a file read there, in order: after
# the companion's rename, book.dlk is read again (by the window, or the companion closing it).
# The window loads the new book at its next look at the file, and at the latest when a command
# that works on the book begins, so the editor opened next adds to the imported people.
inotifywait -m -e moved_to -e close_nowrite --format '%e %f' "$work" >events 2>watch.log &
watch=$!
wait_until "grep -q 'Watches established' watch.log" "inotifywait did not start"
window_read_new_file() {
    awk '/^MOVED_TO book\.dlk$/ { renamed = 1 }
         renamed && /^CLOSE_NOWRITE.* book\.dlk$/ { found = 1 }
         END { exit !found }' events
}

"${before_the_check[@]}" "$binary" "$work/book.dlk" &
pid=$!
main=$(wait_for_window "Datelark")

"$cli" import-vcard book.dlk two.vcf >/dev/null || fail "import-vcard refused a book open without changes"
wait_until window_read_new_file "the window did not look at the book the companion wrote"

xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+a
editor=$(wait_for_window "Datelark - Information Edit")
xdotool windowfocus --sync "$editor"
xdotool type --delay 20 "Ada"
xdotool key Tab
xdotool type --delay 20 "Lovelace"
xdotool key Return
wait_until_gone "Datelark - Information Edit"

# The window has changes now: the companion writes nothing and says why in one line.
status=0
said=$("$cli" import-vcard book.dlk one.vcf 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "import-vcard into a book with unsaved changes ended with $status"
[ "$(wc -l <<<"$said")" -eq 1 ] || fail "import-vcard said more than one line: $said"
grep -q "open in Datelark with unsaved changes" <<<"$said" || fail "import-vcard said: $said"

xdotool windowfocus --sync "$main"
shown=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
xdotool key --clearmodifiers alt+f
wait_until '[ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -gt "$shown" ]' \
    "the File menu did not drop down after Alt+F"
xdotool key s
wait_until '"$cli" list book.dlk | grep -q "Lovelace, Ada"' "S in the File menu saved no entry"
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+q
wait_until '! kill -0 "$pid" 2>/dev/null' "datelark did not end after Alt+Q: a question kept it open"
wait "$pid" || true
pid=""

listing=$("$cli" list book.dlk)
echo "$listing"
for name in "Hopper, Grace" "Turing, Alan" "Lovelace, Ada"; do
    grep -q "$name" <<<"$listing" || fail "the saved book lacks $name"
done
grep -q "Johnson" <<<"$listing" && fail "the refused import reached the book"
after=$(wc -l <<<"$listing")
[ "$after" -eq $((before + 3)) ] || fail "expected $((before + 3)) entries, found $after"
echo "the saved book holds the two imported, the one added in the window and the $before it had"
