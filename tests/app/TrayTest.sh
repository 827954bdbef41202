#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a desktop with a tray: on a private session bus with a StatusNotifierItem
# watcher (TrayWatcher), Datelark's tray icon registers, and the test speaks to it as a panel
# does. Its tooltip names the next birthday and counts down as the status line; Activate (a
# click) hides the main window and shows it again while the program runs on, and brings a
# dialog of the program to the front while one is open; the menu's first item says "Hide
# Datelark" while the window is shown and "Show Datelark" while it is hidden, About opens the
# About box and Exit ends the program; every item has a mnemonic.
# Runs in an X server of its own and dbus-run-session.
set -euo pipefail
# shellcheck source=RealProgram.sh
source "$(dirname "${BASH_SOURCE[0]}")/RealProgram.sh"
binary=$1
cli=$2
watcher=$3

home_of_its_own

visible() {
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

# Ann's birthday is tomorrow, whatever day the test runs; today's check is done already.
tomorrow=$(date -u -d tomorrow +%Y-%m-%d)
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Adams\r\nN:Adams;Ann;;;\r\nBDAY:1980-%s\r\nEND:VCARD\r\n' \
    "${tomorrow#*-}" >"$work/ann.vcf"
"$cli" import-vcard "$work/book.dlk" "$work/ann.vcf" >/dev/null 2>&1

"$watcher" >"$work/watcher.log" &
pids+=($!)
wait_until "grep -q ready '$work/watcher.log'" "the watcher did not start"
echo $((2180498 + $(date -u +%s) / 86400)) >"$work/timer.txt"
(cd "$work" && exec "$binary" "$work/book.dlk") &
pids+=($!)
program=${pids[-1]}
wait_until "visible Datelark" "no main window"
wait_until "grep -q '^item ' '$work/watcher.log'" "no tray icon registered"
item=$(sed -n 's/^item //p' "$work/watcher.log" | head -n 1)
sni=(gdbus call --session --dest "$item" --object-path /StatusNotifierItem)

tooltip() {
    "${sni[@]}" --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem ToolTip
}
wait_until "tooltip | grep -q 'Next check in'" "the tooltip does not count down: $(tooltip)"
tooltip | grep -q "Ann Adams's birthday tomorrow" || fail "the tooltip does not name the next birthday: $(tooltip)"

"${sni[@]}" --method org.kde.StatusNotifierItem.Activate 0 0 >/dev/null
wait_until "! visible Datelark" "a click did not hide the window"
kill -0 "$program" || fail "hiding ended the program"
first=$(tooltip)
wait_until '[ "$(tooltip)" != "$first" ]' "hidden, the countdown stopped"
"${sni[@]}" --method org.kde.StatusNotifierItem.Activate 0 0 >/dev/null
wait_until "visible Datelark" "a second click did not show the window"

menu_path=$("${sni[@]}" --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem Menu |
    sed -n "s/.*objectpath '\([^']*\)'.*/\1/p")
[ -n "$menu_path" ] || fail "the icon has no menu"
menu=(gdbus call --session --dest "$item" --object-path "$menu_path")
layout() {
    "${menu[@]}" --method com.canonical.dbusmenu.GetLayout -- 0 -1 "[]"
}
# The menu writes a mnemonic as an underscore before its letter.
item_id() {
    grep -o "([0-9]*, {[^}]*'label': <'$1'>" <<<"$(layout)" | sed 's/^(\([0-9]*\),.*/\1/'
}
for label in "_Hide Datelark" _About E_xit; do
    [ -n "$(item_id "$label")" ] || fail "the menu has no '$label': $(layout)"
done
click() {
    "${menu[@]}" --method com.canonical.dbusmenu.Event "$(item_id "$1")" clicked "<0>" 0 >/dev/null
}

# The About box, whatever its caption says besides "About".
click _About
about='.*About.*'
wait_until "visible '$about'" "About did not open the About box"
about_window=$(xdotool search --onlyvisible --name "^$about\$" | head -n 1)
# A click on the icon while the box is open brings the box to the front and hides nothing.
xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Datelark$' | head -n 1)"
"${sni[@]}" --method org.kde.StatusNotifierItem.Activate 0 0 >/dev/null
wait_until '[ "$(xdotool getwindowfocus)" = "$about_window" ]' "a click left the About box behind"
visible Datelark || fail "a click while the About box was open hid the window"
xdotool windowfocus --sync "$about_window"
xdotool key --clearmodifiers Escape
wait_until "! visible '$about'" "the About box did not close"

"${sni[@]}" --method org.kde.StatusNotifierItem.Activate 0 0 >/dev/null
wait_until "! visible Datelark" "a click did not hide the window"
wait_until '[ -n "$(item_id "_Show Datelark")" ]' "hidden, the first item is not Show: $(layout)"
click "_Show Datelark"
wait_until "visible Datelark" "Show Datelark did not show the window"
wait_until '[ -n "$(item_id "_Hide Datelark")" ]' "shown, the first item is not Hide: $(layout)"
click "_Hide Datelark"
wait_until "! visible Datelark" "Hide Datelark did not hide the window"
click "_Show Datelark"
wait_until "visible Datelark" "Show Datelark did not show the window"
click E_xit
wait_until "! kill -0 $program 2>/dev/null" "Exit did not end the program"
echo "the tray icon counted down, hid and showed the window, and its menu worked"
