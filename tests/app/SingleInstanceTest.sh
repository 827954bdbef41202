#!/usr/bin/env bash
# Two starts in one folder with the real program: each later start hands its document to the
# first and ends at once without a window. The first reports a name it cannot open (and holds a
# second such name until its own message is answered), keeps a book with unsaved changes, and
# opens the other book once its own is saved: what is then saved lands in the other book. A start
# in another folder runs on its own; a first that does not answer lets the later start end with
# a reason. Runs inside xvfb-run.
set -euo pipefail
binary=$1
cli=$2
book=$3

work=$(mktemp -d)
# The recent books are kept in the configuration folder: the test has one of its own.
export XDG_CONFIG_HOME="$work/config"
pid=""
elsewhere_pid=""
cleanup() {
    for p in $pid $elsewhere_pid; do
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

fail() {
    echo "$*" >&2
    exit 1
}

# The ids of the visible windows with exactly this title.
windows_named() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true
}

# Waits until a visible window with exactly this title and an id other than $2 exists and
# prints its id.
wait_for_window() {
    local title=$1 not=${2:-} window=""
    for _ in $(seq 200); do
        window=$(windows_named "$title" | grep -vx "${not:-none}" | head -n 1 || true)
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || fail "the first datelark ended early"
        sleep 0.05
    done
    fail "no window titled '$title' appeared"
}

wait_until_gone() {
    for _ in $(seq 200); do
        windows_named "$1" | grep -qx "$2" || return 0
        sleep 0.05
    done
    fail "the window '$1' did not close"
}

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

"$binary" "$work/book.dlk" &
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

# A book with unsaved changes is kept, with a word why.
add_entry Grace Hopper
start_again other.dlk
info=$(wait_for_window "Datelark - Information")
answer "Datelark - Information" "$info" Return
save_into "$work/book.dlk" "Hopper, Grace"

# Saved, it gives way to the other book: what is saved next lands there.
start_again other.dlk
add_entry Ada Lovelace
save_into "$work/other.dlk" "Lovelace, Ada"
"$cli" list "$work/book.dlk" | grep -q "Lovelace" && fail "the first saved into its old book"
[ "$("$cli" list "$work/book.dlk" | wc -l)" -eq $((entries + 1)) ] || fail "book.dlk changed"

# Only to come to the front.
start_again

# Another folder is another place: that start runs with its own window and its own timer.txt.
(cd "$work/elsewhere" && exec "$binary") &
elsewhere_pid=$!
for _ in $(seq 200); do
    [ "$(windows_named Datelark | wc -l)" -eq 2 ] && break
    kill -0 "$elsewhere_pid" 2>/dev/null || fail "the start in another folder ended"
    sleep 0.05
done
[ "$(windows_named Datelark | wc -l)" -eq 2 ] || fail "the start in another folder showed no window"
[ -f "$work/elsewhere/timer.txt" ] || fail "the start in another folder has no timer.txt of its own"
elsewhere=$(xdotool search --all --onlyvisible --pid "$elsewhere_pid" --name '^Datelark$' | head -n 1)
xdotool windowfocus --sync "$elsewhere"
xdotool key --clearmodifiers alt+q
for _ in $(seq 200); do
    kill -0 "$elsewhere_pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$elsewhere_pid" 2>/dev/null && fail "the start in another folder did not end after Alt+Q"
elsewhere_pid=""

# A first that does not answer: the later start ends with a reason, and without a window.
kill -STOP "$pid"
status=0
said=$(timeout 20 "$binary" other.dlk 2>&1) || status=$?
kill -CONT "$pid"
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "the start beside a stopped first ended with status $status"
grep -q "did not answer" <<<"$said" || fail "the start beside a stopped first said: $said"

xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+q
for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$pid" 2>/dev/null && fail "the first did not end after Alt+Q"
wait "$pid" || true
pid=""
echo "each later start was handed to the first; the start in another folder ran on its own"
