#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start at Login with the real program, as a person who never opens a terminal: File > Start at
# Login writes the desktop's login entry, and the entry started as a session starts it (gio
# launch, with libfaketime just before the check time and dunst on a private session bus)
# announces the book's birthday of tomorrow with a notification, keeping timer.txt in the
# user's state folder alone. Runs in an X server of its own and dbus-run-session.
set -euo pipefail
# shellcheck source=RealProgram.sh
source "$(dirname "${BASH_SOURCE[0]}")/RealProgram.sh"
binary=$1
cli=$2

home_of_its_own
unset XDG_CONFIG_HOME XDG_STATE_HOME
mkdir "$work/books"
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Adams\r\nN:Adams;Ann;;;\r\nBDAY:1980-06-13\r\nEND:VCARD\r\n' >"$work/ann.vcf"
"$cli" import-vcard "$work/books/book.dlk" "$work/ann.vcf" >/dev/null 2>&1

# From a terminal in the books' folder: Alt+F, then L for Start at Login.
cd "$work/books"
"${before_the_check[@]}" "$binary" "$work/books/book.dlk" 2>"$work/first.err" &
pid=$!
program_errors=$work/first.err
main=$(wait_for_window "Datelark")
xdotool windowfocus --sync "$main"
shown=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
xdotool key --clearmodifiers alt+f
wait_until '[ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -gt "$shown" ]' \
    "the File menu did not open"
xdotool key l
entry=$HOME/.config/autostart/datelark.desktop
wait_until "[ -s '$entry' ]" "Start at Login wrote no entry"
grep -q -- '--from-desktop' "$entry" || fail "the entry is no start of the desktop: $(cat "$entry")"
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+q
wait_until "! kill -0 $pid 2>/dev/null" "datelark did not end after Alt+Q"
rm -f "$work/books/timer.txt" # the terminal's start kept its own, as ever
cd "$work"

start_notification_server

# The session starts the entry; the clock stands two seconds before the check time. A process
# given libfaketime hands its clock on to the programs it starts through a semaphore of its own,
# gone once it ends: gio ends at once, and on a loaded machine the program, started late, found
# none and ran on the real date (4 of 32 runs). So the clock is a holder's, kept for the test.
clock=(env FAKETIME="@2024-06-12 11:59:58" FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD="$libfaketime")
# A holder whose id names a semaphore left behind by a killed process gets none, and says so
# with an empty line; another holder has another id.
for _ in 1 2 3 4 5; do
    "${clock[@]}" sh -c 'echo "shared $FAKETIME_SHARED"; exec sleep infinity' >"$work/shared-clock" &
    pids+=($!)
    wait_until "grep -q '^shared' '$work/shared-clock'" "the holder of the clock did not start"
    grep -q '^shared /' "$work/shared-clock" && break
    kill "${pids[-1]}"
done
shared=$(sed -n 's/^shared //p' "$work/shared-clock")
[ -n "$shared" ] || fail "no holder of the clock got a semaphore"
"${clock[@]}" FAKETIME_SHARED="$shared" gio launch "$entry" 2>"$work/launch.err" ||
    fail "gio could not start the entry: $(cat "$work/launch.err")"
pid=""
wait_for_window "Datelark - Upcoming Event!" >/dev/null
wait_until '[ "$(dunstctl count displayed)" -eq 1 ]' "dunst does not show the announcement"
state=$HOME/.local/state/datelark
[ -f "$state/timer.txt" ] || fail "no timer.txt in the state folder"
found=$(find "$work" -name timer.txt -not -path "$state/*")
[ -z "$found" ] || fail "timer.txt outside the state folder: $found"
started=$(wait_for_window "Datelark")
pids+=("$(xdotool getwindowpid "$started")")
echo "Start at Login wrote the entry; the login's start announced with a notification"
