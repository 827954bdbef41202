#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One Datelark per session with the real program: each later start hands its document to the
# first and ends at once without a window. The first reports a name it cannot open (and holds a
# second such name until its own message is answered), asks about a book with unsaved changes
# (Cancel keeps it, Yes saves it) and then opens the other book: what is then saved lands there. A start
# in another folder is handed over too, and the first keeps its own folder and timer.txt; the
# desktop reaches it by the freedesktop application interface; a first that does not answer lets
# the later start end with a reason; of several starts at once one serves; without a session bus
# each start runs on its own; a name longer than the system opens is refused at once. Waits for
# what it looks for (a window, a process's end, an answer over the bus), never for a fixed time.
# Runs in an X server of its own and dbus-run-session.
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
# A first that does not answer is given up on after this long (3 s in a desktop session).
export DATELARK_HANDOVER_TIMEOUT_MS=300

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
    local book=$1 name=$2 shown
    xdotool windowfocus --sync "$main"
    shown=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
    xdotool key --clearmodifiers alt+f
    wait_until '[ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -gt "$shown" ]' \
        "the File menu did not open"
    xdotool key s
    wait_until '"$cli" list "$book" | grep -q "$name"' "$book does not list $name after Save"
}

# A call of the first's org.freedesktop.Application, or of another interface it answers.
call_first() {
    gdbus call --session --dest org.datelark.Datelark --object-path /org/datelark/Datelark \
        --method "$@"
}

# Returns once the first's window thread has answered a call: whatever an earlier request
# made it do has been done by then.
round_trip() {
    gdbus introspect --session --dest org.datelark.Datelark \
        --object-path /org/datelark/Datelark >/dev/null
}

# Waits for the start whose id is given to end, and fails unless it ended with status 0.
wait_for_end() {
    local status=0
    wait "$1" || status=$?
    [ "$status" -eq 0 ] || fail "datelark $1 ended with status $status"
}

# The id of the process that owns the session's name.
first_pid() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID org.datelark.Datelark |
        sed -n 's/^(uint32 \([0-9]*\),)$/\1/p'
}

"${before_the_check[@]}" "$binary" "$work/book.dlk" &
pid=$!
main=$(wait_for_window "Datelark")

# A name that cannot be opened is reported by the first, as File > Open would.
start_again missing.dlk
error=$(wait_for_window "Datelark - Error")
# A second such name waits until that message is answered, then brings its own.
start_again also-missing.dlk
round_trip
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
wait_until 'grep -q ready "$work/startup.log"' "the listener of launches did not start"
DESKTOP_STARTUP_ID="datelark test launch_TIME42" start_again
wait_until 'grep -q remove "$work/startup.log"' "the launch did not end: $(cat "$work/startup.log")"
kill "$monitor"
grep -qx 'remove: ID="datelark test launch_TIME42"' "$work/startup.log" ||
    fail "the launch did not end: $(cat "$work/startup.log")"

# A start in another folder is handed over as well; the first keeps its own folder, so no
# timer.txt appears in the other one.
(cd "$work/elsewhere" && start_again "$work/book.dlk")
[ -e "$work/elsewhere/timer.txt" ] && fail "the start in another folder made a timer.txt there"
[ -f "$work/timer.txt" ] || fail "the first has no timer.txt in its own folder"

# The desktop asks by the standard: Open with a file URI, at the path derived from the name.
call_first org.freedesktop.Application.Open "['file://$work/book.dlk']" "{}" >/dev/null
add_entry Alan Turing
save_into "$work/book.dlk" "Turing, Alan"
call_first org.freedesktop.Application.Activate "{}" >/dev/null

# A name far longer than any the system opens is refused before the first looks at it, and the
# first answers the next calls at once, with no message about the name.
long_uri="file:///$(head -c 100000 /dev/zero | tr '\0' x).dlk"
refusal=$(call_first org.freedesktop.Application.Open "['$long_uri']" "{}" 2>&1) &&
    fail "a name of 100,000 bytes was taken"
grep -q "InvalidArgs" <<<"$refusal" || fail "the long name was refused so: ${refusal:0:200}"
call_first org.freedesktop.DBus.Peer.Ping >/dev/null
call_first org.freedesktop.Application.Activate "{}" >/dev/null
round_trip
[ -z "$(windows_named "Datelark - Error")" ] || fail "the long name was reported in a message"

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
    wait_for_end "$1"
}
quit "$pid" "$main"
pid=""

# Of several starts at the same moment exactly one shows a window; the others are handed to it.
for i in 1 2 3 4; do
    "$binary" &
    starts+=($!)
done
wait_for_windows() {
    local count=$1
    wait_until '[ "$(windows_named Datelark | wc -l)" -ge "$count" ]' "not $count windows"
}
wait_for_windows 1
pid=$(first_pid)
serving=0
for p in "${starts[@]}"; do
    if [ "$p" = "$pid" ]; then
        serving=$((serving + 1))
    else
        wait_for_end "$p"
    fi
done
[ "$serving" -eq 1 ] || fail "the one that serves, $pid, is none of the four starts"
[ "$(windows_named Datelark | wc -l)" -eq 1 ] || fail "more than one of four simultaneous starts shows a window"
quit "$pid" "$(windows_named Datelark)"
starts=()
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
    wait_for_end "$p"
done
pid=""
elsewhere_pid=""
echo "each later start was handed to the first; without a bus each ran on its own"
