#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program keeps its book in step with a real Radicale, the password in a real
# gnome-keyring-daemon on the session bus: at the daily check (its clock moved by libfaketime) a
# card added on the server arrives in the book, which had no changes and is saved at once, and
# that save publishes it; an entry added by keyboard and saved is published too. python3-caldav
# reads the calendar back. Runs in an X server of its own, inside dbus-run-session.
set -euo pipefail
# shellcheck source=RealProgram.sh
source "$(dirname "${BASH_SOURCE[0]}")/RealProgram.sh"
binary=$1
cli=$2
python=$3
radicale_server=$4
dav_client=$5

home_of_its_own
export XDG_CONFIG_HOME=$work/config DAV_USER=ann DAV_PASSWORD=Tr0ub4dor-and-3
program_errors=$work/stderr

mkdir "$work/server"
coproc RADICALE { exec "$python" "$radicale_server" "$work/server" ann "$DAV_PASSWORD"; }
pids+=("$RADICALE_PID")
read -r port <&"${RADICALE[0]}" || fail "Radicale did not start"
origin=http://127.0.0.1:$port
calendar=$origin/ann/birthdays/
contacts=$origin/ann/contacts/

printf 'test' | gnome-keyring-daemon --foreground --unlock --components=secrets \
    >"$work/keyring.log" 2>&1 &
pids+=($!)
gdbus wait --session --timeout 30 org.freedesktop.secrets || fail "no keyring on the bus"
printf '%s' "$DAV_PASSWORD" | secret-tool store --label=Datelark xdg:schema org.datelark.Password \
    server "$origin" user ann

"$python" "$dav_client" make-calendar "$calendar"
"$python" "$dav_client" make-addressbook "$contacts"
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Cy Cole\r\nN:Cole;Cy;;;\r\nBDAY:1970-01-02\r\nUID:cy\r\nEND:VCARD\r\n' \
    >"$work/cy.vcf"
"$python" "$dav_client" put "${contacts}cy.vcf" "$work/cy.vcf"
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Adams\r\nN:Adams;Ann;;;\r\nBDAY:1985-04-12\r\nEND:VCARD\r\n' \
    >"$work/ann.vcf"
"$cli" import-vcard "$work/book.dlk" "$work/ann.vcf" >/dev/null
"$cli" accounts "$work/book.dlk" --caldav "$calendar" --carddav "$contacts" --user ann >/dev/null

summaries() {
    "$python" "$dav_client" read "$calendar" "$work/readback.ics" >/dev/null &&
        grep '^SUMMARY' "$work/readback.ics" | sort | tr -d '\r' | tr '\n' '|'
}

# Yesterday's check done; the clock starts two seconds before today's and runs on.
echo $((2180498 + $(date -u -d 2024-06-11 +%s) / 86400)) >"$work/timer.txt"
cd "$work"
env FAKETIME="@2024-06-12 11:59:58" FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD="$libfaketime" \
    "$binary" "$work/book.dlk" 2>"$program_errors" &
pid=$!
pids+=("$pid")
main=$(wait_for_window "Datelark")

wait_until '"$cli" list "$work/book.dlk" | grep -q "Cole, Cy"' \
    "the card on the server did not arrive at the daily check"
wait_until '[ "$(summaries)" = "SUMMARY:Ann Adams'"'"'s birthday|SUMMARY:Cy Cole'"'"'s birthday|" ]' \
    "the book saved after the check was not published: $(summaries)"

xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+a
editor=$(wait_for_window "Datelark - Information Edit")
xdotool windowfocus --sync "$editor"
xdotool type --delay 20 "Grace"
xdotool key Tab
xdotool type --delay 20 "Hopper"
xdotool key Return
wait_until_gone "Datelark - Information Edit"
xdotool windowfocus --sync "$main"
shown=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)
xdotool key --clearmodifiers alt+f
# The File menu is a window of its own once it has dropped down.
wait_until '[ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -gt "$shown" ]' \
    "the File menu did not open"
xdotool key s
wait_until 'summaries | grep -q "Grace Hopper"' "the saved entry was not published: $(summaries)"
grep -q "X-DATELARK-BOOK:" "$work/readback.ics" || fail "the events do not name their book"
if grep -q "$DAV_PASSWORD" "$work/config/datelark/accounts.conf" "$program_errors"; then
    fail "the password was written down"
fi
