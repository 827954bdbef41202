#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The daily check of the real program reaches the desktop. On a private session bus, with
# Debian's dunst as the notification server and dbus-monitor recording, the program's clock
# (libfaketime) reaches the check time: one Notify names the person, dunst shows it, the
# announcement opens as ever, and the notification's default action brings the announcement to
# the front; answered, the announcement withdraws its notification (CloseNotification). A program
# killed while its announcement waits has told the desktop all the same. Without a session bus
# the announcement opens all the same and one line says why no
# notification came. Runs in an X server of its own and dbus-run-session.
set -euo pipefail
# shellcheck source=RealProgram.sh
source "$(dirname "${BASH_SOURCE[0]}")/RealProgram.sh"
binary=$1
cli=$2

home_of_its_own

# Ann Adams's birthday falls tomorrow; the default settings give a day's notice at 12:00, and
# yesterday's check is the last one done.
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Adams\r\nN:Adams;Ann;;;\r\nBDAY:1980-06-13\r\nEND:VCARD\r\n' >"$work/ann.vcf"
"$cli" import-vcard "$work/book.dlk" "$work/ann.vcf" >/dev/null
yesterday=$((2180498 + $(date -u -d 2024-06-11 +%s) / 86400))

# The program starts two seconds before its check time, and its clock runs on from there. The
# clock is preloaded rather than run through the faketime wrapper: the wrapper names a semaphore
# after its own process id and leaves it behind when it is killed, and a later wrapper given
# that id again refuses to start ("sem_open: File exists"); preloaded, the id in pid is the
# program's own too.
start_at_check_time() {
    local folder=$1
    shift
    mkdir -p "$folder"
    echo "$yesterday" >"$folder/timer.txt"
    (cd "$folder" && exec env FAKETIME="@2024-06-12 11:59:58" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        LD_PRELOAD="$libfaketime" "$@" "$binary" "$work/book.dlk" 2>"$folder/stderr") &
    pid=$!
    pids+=($pid)
    program_errors=$folder/stderr
}

start_notification_server
dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
    "type='method_call',interface='org.freedesktop.Notifications',member='CloseNotification'" \
    >"$work/monitor.log" 2>&1 &
pids+=($!)
wait_until "grep -q NameAcquired '$work/monitor.log'" "dbus-monitor did not start"

start_at_check_time "$work/with-bus"
announcement=$(wait_for_window "Datelark - Upcoming Event!")
wait_until "grep -q 'Ann Adams' '$work/monitor.log'" "no notification named Ann Adams"
[ "$(grep -c 'member=Notify' "$work/monitor.log")" -eq 1 ] || fail "not one Notify: $(cat "$work/monitor.log")"
grep -q "string \"Ann Adams's birthday tomorrow\"" "$work/monitor.log" || fail "the summary: $(cat "$work/monitor.log")"
grep -q 'string "Thursday, June 13, 2024' "$work/monitor.log" || fail "the body: $(cat "$work/monitor.log")"
grep -q 'string "org.datelark.Datelark"' "$work/monitor.log" || fail "the icon: $(cat "$work/monitor.log")"
wait_until '[ "$(dunstctl count displayed)" -eq 1 ]' "dunst does not show the notification"

# Something else takes the focus; the notification's default action brings the announcement back.
main=$(wait_for_window "Datelark")
xdotool windowfocus --sync "$main"
dunstctl action 0
wait_until '[ "$(xdotool getwindowfocus)" = "$announcement" ]' "the default action did not raise the announcement"
[ -s "$work/with-bus/stderr" ] && fail "it complained with a bus: $(cat "$work/with-bus/stderr")"
xdotool key --clearmodifiers Escape
wait_until "! xdotool search --onlyvisible --name '^Datelark - Upcoming Event!\$' >/dev/null 2>&1" \
    "the announcement did not close"
# Answered, the announcement takes its notification off the desktop: dunst closed it when its
# action was used, and the program withdraws it all the same.
wait_until "grep -q 'member=CloseNotification' '$work/monitor.log'" "the notification was not withdrawn"
wait_until '[ "$(dunstctl count displayed)" -eq 0 ]' "dunst still shows the notification"
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+q
wait_until "! kill -0 ${pids[-1]} 2>/dev/null" "datelark did not end after Alt+Q"

# Killed while its announcement waits for the person: the desktop was told all the same.
start_at_check_time "$work/killed"
wait_for_window "Datelark - Upcoming Event!" >/dev/null
kill -KILL "${pids[-1]}"
wait_until_gone "Datelark - Upcoming Event!"
wait_until '[ "$(grep -c "member=Notify" "$work/monitor.log")" -eq 2 ]' \
    "no notification from the program killed at its announcement"
wait_until '[ "$(dunstctl count displayed)" -eq 1 ]' "dunst does not show the killed one's notification"

# No session bus at all: the announcement as ever, and one line on standard error.
start_at_check_time "$work/without-bus" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
wait_for_window "Datelark - Upcoming Event!" >/dev/null
kill -0 "${pids[-1]}" 2>/dev/null || fail "datelark ended without a bus"
[ "$(grep -c notification "$work/without-bus/stderr")" -eq 1 ] ||
    fail "not one line about notifications: $(cat "$work/without-bus/stderr")"
echo "one notification reached dunst; without a bus the announcement came all the same"
