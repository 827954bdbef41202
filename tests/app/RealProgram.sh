# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the scripts that drive the real program under Xvfb share; sourced, never run. A wait for
# a window gives up early when the program whose id is in $pid has ended, and then shows what it
# wrote to the file named in $program_errors, if there is one.

# A folder of the test's own ($work) as its home, with a private runtime folder and UTC for its
# clock, removed when the test ends; every program whose id the test put into pids is stopped
# then.
pids=()
home_of_its_own() {
    work=$(mktemp -d)
    trap end_home_of_its_own EXIT
    export HOME=$work TZ=UTC XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}
end_home_of_its_own() {
    local p
    for p in "${pids[@]}"; do
        kill "$p" 2>/dev/null || true
    done
    rm -rf "$work"
}

# Put before a start of the program: its clock then begins on a morning before the daily check
# (12:00 in the books the tests use) and runs on from there. At the real time of a run a pass
# could be due and open an announcement between the keys a test presses, on the days a book has
# one. The library is preloaded rather than run through faketime, so that $! is the program's.
libfaketime=$(dpkg -L libfaketime | grep '/libfaketime\.so\.1$' | head -n 1)
before_the_check=(env FAKETIME="@2024-06-12 08:00:00" FAKETIME_DONT_FAKE_MONOTONIC=1
    LD_PRELOAD="$libfaketime")

# How long a wait gives the program before it fails: while a whole suite runs in parallel on a
# loaded machine a window can take seconds to come; the test's own time-out bounds the run.
patience=30

fail() {
    echo "$*" >&2
    exit 1
}

# The ids of the visible windows titled exactly so.
windows_named() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true
}

# Waits for a visible window titled exactly TITLE, other than the windows whose ids follow, and
# prints its id.
wait_for_window() {
    local title=$1 window="" id
    shift
    local others=(-e none)
    for id in "$@"; do
        others+=(-e "$id")
    done
    local deadline=$((EPOCHSECONDS + patience))
    while [ "$EPOCHSECONDS" -le "$deadline" ]; do
        window=$(windows_named "$title" | grep -vxF "${others[@]}" | head -n 1 || true)
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        if [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null; then
            fail "datelark ended early${program_errors:+, saying: $(cat "$program_errors")}"
        fi
        sleep 0.05
    done
    fail "no window titled '$title' appeared"
}

# Waits until no visible window is titled TITLE or, given an id, until that window has gone.
wait_until_gone() {
    local title=$1 window=${2:-}
    local deadline=$((EPOCHSECONDS + patience))
    while [ "$EPOCHSECONDS" -le "$deadline" ]; do
        if [ -n "$window" ]; then
            windows_named "$title" | grep -qx "$window" || return 0
        elif [ -z "$(windows_named "$title")" ]; then
            return 0
        fi
        sleep 0.05
    done
    fail "the window '$title' did not close"
}

# Waits until the shell condition holds; fails with the message when it never does. The
# condition runs in a subshell of its own: one that fails loudly (with fail) while the program
# is still on its way would otherwise end the whole test at the first look.
wait_until() {
    local deadline=$((EPOCHSECONDS + patience))
    while [ "$EPOCHSECONDS" -le "$deadline" ]; do
        if (eval "$1"); then
            return 0
        fi
        sleep 0.05
    done
    fail "$2"
}

# Starts a real notification server (dunst, with the arguments given) on the session bus and
# waits until it owns the server's name; its output goes to $work/dunst.log.
start_notification_server() {
    dunst "$@" >"$work/dunst.log" 2>&1 &
    pids+=($!)
    wait_until owns_notifications "dunst did not take the notification server's name"
}
owns_notifications() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null |
        grep -q "boolean true"
}
