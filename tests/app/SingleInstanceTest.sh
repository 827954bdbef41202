#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One Datelark per session with the real program: each later start hands its document to the
# first and ends at once without a window. The first reports a name it cannot open (and holds a
# second such name until its own message is answered), asks about a book with unsaved changes
# (Cancel keeps it, Yes saves it) and then opens the other book: what is then saved lands there. A start
# in another folder is handed over too, and the first keeps its own folder and timer.txt; the
# desktop reaches it by the freedesktop application interface; a first that does not answer lets
# the later start end with a reason; of several starts at once one serves; without a session bus
# each start runs on its own. Runs inside xvfb-run and dbus-run-session.
set -euo pipefail
# shellcheck source=RealProgram.sh
source "$(dirname "${BASH_SOURCE[0]}")/RealProgram.sh"
binary=$1
cli=$2
book=$3
startup_messages=$4

work=$(mktemp -d)
# The recent books are kept in the configuration folder: the test has one of its own.
export XDG_CONFIG_HOME="$work/config"
pid=""
elsewhere_pid=""
starts=()
cleanup() {
    for p in $pid $elsewhere_pid "${starts[@]}"; do
        kill -CONT "$p" 2>/dev/null || true
        kill "$p" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
cp "$book" "$work/book.dlk"
cp "$book" "$work/other.dlk"
mkdir "$work/elsewhere"
cd "$work"
entries=$("$cli" list "$work/book.dlk" | wc -l)

# Presses keys in a window and waits until that window has closed.
answer() {
    local title=$1 window=$2
    shift 2
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers "$@"
    wait_until_gone "$title" "$window"
}

# A later start here: it must end within seconds, with status 0, and show no window.
start_again() {
    local status=0
    timeout 10 "$binary" "$@" || status=$?
    [ "$status" -eq 0 ] || fail "the start with '$*' ended with status $status"
    [ "$(windows_named Datelark | wc -l)" -eq 1 ] || fail "the start with '$*' showed a window"
}

# Adds an entry in the first's editor by keyboard, as a person would.
add_entry() {
    xdotool windowfocus --sync "$main"
    xdotool key --clearmodifiers alt+a
    local editor
    editor=$(wait_for_window "Datelark - Information Edit")
    xdotool windowfocus --sync "$editor"
    xdotool type --delay 20 "$1"
    xdotool key Tab
    xdotool type --delay 20 "$2"
    answer "Datelark - Information Edit" "$editor" Return
}

# Saves the first's book from its File menu and waits until document lists the name.
save_into() {
    xdotool windowfocus --sync "$main"
    local shown
    shown=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
    xdotool key --clearmodifiers alt+f
    for _ in $(seq 200); do
        [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -gt "$shown" ] && break
        sleep 0.05
    done
    xdotool key s
    for _ in $(seq 200); do
        "$cli" list "$1" | grep -q "$2" && return 0
        sleep 0.05
    done
    fail "$1 does not list $2 after Save"
}

"${before_the_check[@]}" "$binary" "$work/book.dlk" &
pid=$!
main=$(wait_for_window "Datelark")

# A name that cannot be opened is reported by the first, as File > Open would.
start_again missing.dlk
error=$(wait_for_window "Datelark - Error")
# A second such name waits until that message is answered, then brings its own.
start_again also-missing.dlk
sleep 0.5
[ "$(windows_named "Datelark - Error" | wc -l)" -eq 1 ] || fail "a request did not wait for the open message"
answer "Datelark - Error" "$error" Return
error=$(wait_for_window "Datelark - Error" "$error")
answer "Datelark - Error" "$error" Return

# A book with unsaved changes asks first, as Open does: Cancel keeps it as it is, Yes saves it
# and opens the other book.
add_entry Grace Hopper
start_again other.dlk
info=$(wait_for_window "Datelark - Information")
answer "Datelark - Information" "$info" Escape
"$cli" list "$work/book.dlk" | grep -q "Hopper" && fail "Cancel saved the book"
start_again other.dlk
info=$(wait_for_window "Datelark - Information")
answer "Datelark - Information" "$info" Return
wait_until "'$cli' list '$work/book.dlk' | grep -q 'Hopper, Grace'" "Yes did not save the book"

# It gave way to the other book: what is saved next lands there.
add_entry Ada Lovelace
save_into "$work/other.dlk" "Lovelace, Ada"
"$cli" list "$work/book.dlk" | grep -q "Lovelace" && fail "the first saved into its old book"
[ "$("$cli" list "$work/book.dlk" | wc -l)" -eq $((entries + 1)) ] || fail "book.dlk changed"

# Only to come to the front; the launch the desktop marked for that start ends in the first.
"$startup_messages" >"$work/startup.log" &
monitor=$!
for _ in $(seq 200); do
    grep -q ready "$work/startup.log" && break
    sleep 0.05
done
DESKTOP_STARTUP_ID="datelark test launch_TIME42" start_again
for _ in $(seq 200); do
    grep -q remove "$work/startup.log" && break
    sleep 0.05
done
kill "$monitor"
grep -qx 'remove: ID="datelark test launch_TIME42"' "$work/startup.log" ||
    fail "the launch did not end: $(cat "$work/startup.log")"

# A start in another folder is handed over as well; the first keeps its own folder, so no
# timer.txt appears in the other one.
(cd "$work/elsewhere" && start_again "$work/book.dlk")
[ -e "$work/elsewhere/timer.txt" ] && fail "the start in another folder made a timer.txt there"
[ -f "$work/timer.txt" ] || fail "the first has no timer.txt in its own folder"

# The desktop asks by the standard: Open with a file URI, at the path derived from the name.
gdbus call --session --dest org.datelark.Datelark --object-path /org/datelark/Datelark \
    --method org.freedesktop.Application.Open "['file://$work/book.dlk']" "{}" >/dev/null
add_entry Alan Turing
save_into "$work/book.dlk" "Turing, Alan"
gdbus call --session --dest org.datelark.Datelark --object-path /org/datelark/Datelark \
    --method org.freedesktop.Application.Activate "{}" >/dev/null

# A first that does not answer: the later start ends with a reason, and without a window.
kill -STOP "$pid"
status=0
said=$(timeout 20 "$binary" other.dlk 2>&1) || status=$?
kill -CONT "$pid"
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "the start beside a stopped first ended with status $status"
grep -q "did not answer" <<<"$said" || fail "the start beside a stopped first said: $said"

quit() {
    xdotool windowfocus --sync "$2"
    xdotool key --clearmodifiers alt+q
    for _ in $(seq 200); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.05
    done
    fail "datelark $1 did not end after Alt+Q"
}
quit "$pid" "$main"
wait "$pid" || true
pid=""

# Of several starts at the same moment exactly one shows a window; the others are handed to it.
for i in 1 2 3 4; do
    "$binary" &
    starts+=($!)
done
wait_for_windows() {
    for _ in $(seq 200); do
        [ "$(windows_named Datelark | wc -l)" -ge "$1" ] && return 0
        sleep 0.05
    done
    fail "not $1 windows"
}
wait_for_windows 1
ended=0
for p in "${starts[@]}"; do
    for _ in $(seq 200); do
        kill -0 "$p" 2>/dev/null || break
        sleep 0.05
    done
    if ! kill -0 "$p" 2>/dev/null; then
        wait "$p" || fail "a start beside another ended with status $?"
        ended=$((ended + 1))
    else
        pid=$p
    fi
done
[ "$ended" -eq 3 ] && [ "$(windows_named Datelark | wc -l)" -eq 1 ] || fail "$ended of 4 simultaneous starts ended"
quit "$pid" "$(windows_named Datelark)"
pid=""

# Without a session bus each start runs on its own.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
"$binary" 2>"$work/alone1" &
pid=$!
"$binary" 2>"$work/alone2" &
elsewhere_pid=$!
wait_for_windows 2
grep -q "running on its own" "$work/alone1" || fail "the start without a bus said: $(cat "$work/alone1")"
for window in $(windows_named Datelark); do
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers alt+q
done
for p in $pid $elsewhere_pid; do
    for _ in $(seq 200); do
        kill -0 "$p" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$p" 2>/dev/null && fail "a start without a bus did not end after Alt+Q"
done
pid=""
elsewhere_pid=""
echo "each later start was handed to the first; without a bus each ran on its own"
