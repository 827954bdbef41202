#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a German session tells the desktop of an announcement in German: the
# notification that a real server (dunst) receives on the session bus holds the German summary,
# date and action labels. Runs in an X server of its own, inside dbus-run-session.
set -euo pipefail
# shellcheck source=RealProgram.sh
source "$(dirname "${BASH_SOURCE[0]}")/RealProgram.sh"
binary=$1
cli=$2

home_of_its_own
export XDG_CONFIG_HOME="$work/config"
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Adams\r\nN:Adams;Ann;;;\r\nBDAY:1980-06-13\r\nEND:VCARD\r\n' >"$work/ann.vcf"
"$cli" import-vcard "$work/book.dlk" "$work/ann.vcf" >/dev/null
yesterday=$((2180498 + $(date -u -d 2024-06-11 +%s) / 86400))
echo "$yesterday" >"$work/timer.txt"

start_notification_server
dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
    >"$work/monitor.log" 2>&1 &
pids+=($!)
wait_until "grep -q NameAcquired '$work/monitor.log'" "dbus-monitor did not start"

(cd "$work" && exec env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=de_DE.UTF-8 \
    FAKETIME="@2024-06-12 11:59:58" FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD="$libfaketime" \
    "$binary" "$work/book.dlk" 2>"$work/stderr") &
pid=$!
pids+=("$pid")
program_errors=$work/stderr

announcement=$(wait_for_window "Datelark - Ereignis naht!")
wait_until "grep -q 'Ann Adams' '$work/monitor.log'" "no notification named Ann Adams"
for said in "Ann Adams hat morgen Geburtstag" "Donnerstag, 13. Juni 2024" "Anzeigen" \
    "Morgen erneut erinnern"; do
    grep -q "string \"$said" "$work/monitor.log" || fail "no \"$said\" in: $(cat "$work/monitor.log")"
done
# The body's second line, the age the birthday marks.
grep -qx 'wird 44"' "$work/monitor.log" || fail "no age in: $(cat "$work/monitor.log")"
xdotool windowfocus --sync "$announcement" key --clearmodifiers Escape
wait_until_gone "Datelark - Ereignis naht!" "$announcement"
main=$(wait_for_window Datelark)
xdotool windowfocus --sync "$main" key --clearmodifiers alt+b
wait_until '! kill -0 "$pid" 2>/dev/null' "datelark did not end by Beenden"
echo "the German notification reached the server"
