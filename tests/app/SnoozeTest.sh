#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Remind me tomorrow with the real program: on a private session bus with dunst, whose context
# menu (its dmenu, here a script that picks the item) presses the notification's button, the
# announcement closes and the snooze is kept beside timer.txt; started again the next day, the
# event's own, after the check time, the program announces the entry once more, though its
# window was announced already, and forgets the snooze. The clock is libfaketime's. Runs in
# an X server of its own and dbus-run-session.
set -euo pipefail
# shellcheck source=RealProgram.sh
source "$(dirname "${BASH_SOURCE[0]}")/RealProgram.sh"
binary=$1
cli=$2

home_of_its_own
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Adams\r\nN:Adams;Ann;;;\r\nBDAY:1980-06-13\r\nEND:VCARD\r\n' >"$work/ann.vcf"
"$cli" import-vcard "$work/book.dlk" "$work/ann.vcf" >/dev/null 2>&1
echo $((2180498 + $(date -u -d 2024-06-11 +%s) / 86400)) >"$work/timer.txt"
cd "$work"

cat >"$work/pick" <<'EOF'
#!/bin/sh
grep -m 1 'Remind me tomorrow'
EOF
chmod +x "$work/pick"
printf '[global]\n    dmenu = %s\n' "$work/pick" >"$work/dunstrc"
start_notification_server -config "$work/dunstrc"

# Starts the program in this folder two seconds before the check time of the day given.
start_on() {
    env FAKETIME="@$1 11:59:58" FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD="$libfaketime" \
        "$binary" "$work/book.dlk" 2>"$work/stderr" &
    pid=$!
    pids+=($pid)
    program_errors=$work/stderr
}

start_on 2024-06-12
announcement=$(wait_for_window "Datelark - Upcoming Event!")
wait_until '[ "$(dunstctl count displayed)" -eq 1 ]' "dunst does not show the announcement"
dunstctl context
wait_until_gone "Datelark - Upcoming Event!" "$announcement"
wait_until "[ -s '$work/snoozed.txt' ]" "the snooze was not kept"
main=$(wait_for_window "Datelark")
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+q
wait_until "! kill -0 $pid 2>/dev/null" "datelark did not end after Alt+Q"

start_on 2024-06-13
announcement=$(wait_for_window "Datelark - Upcoming Event!")
xdotool windowfocus --sync "$announcement"
xdotool key --clearmodifiers Escape
wait_until_gone "Datelark - Upcoming Event!" "$announcement"
wait_until "[ ! -e '$work/snoozed.txt' ]" "the snooze was not forgotten once announced"
echo "snoozed on the 12th, announced again on the 13th, then forgotten"
