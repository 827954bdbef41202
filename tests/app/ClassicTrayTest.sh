#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in an X11 system tray of the classic kind (trayer, which embeds the icon's
# window in its panel): a click on the icon hides the main window and shows it again, and while a
# dialog of the program runs, which holds back the clicks on every other window of the program,
# a click on the icon still brings that dialog to the front and hides nothing.
# Runs in an X server of its own and dbus-run-session.
set -euo pipefail
# shellcheck source=RealProgram.sh
source "$(dirname "${BASH_SOURCE[0]}")/RealProgram.sh"
binary=$1
book=$2

home_of_its_own
cp "$book" "$work/book.dlk"
export XDG_CONFIG_HOME="$work/config"

visible() {
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

# The middle of the icon as the panel placed it: the small window of the program's class in the
# window tree, whose last +X+Y is its place on the screen.
icon_middle() {
    xwininfo -root -tree | awk '/\("datelark" "Datelark"\)/ {
        split($0, parts, " "); for (i in parts) if (parts[i] ~ /^[0-9]+x[0-9]+\+/) size = parts[i]
        split(size, wh, /[x+]/); if (wh[1] > 64 || wh[2] > 64) next
        n = split($NF, at, "+"); print at[n - 1] + int(wh[1] / 2), at[n] + int(wh[2] / 2); exit }'
}
# Each click a few pixels beside the last, so that no two make a double click however soon
# they follow each other.
side=-6
click_icon() {
    local x y
    read -r x y <<<"$(icon_middle)"
    side=$((-side))
    xdotool mousemove $((x + side)) "$y" click 1
}

trayer --edge top --align right --widthtype pixel --width 100 --height 24 >"$work/trayer.log" 2>&1 &
pids+=($!)
wait_until "xdotool search --class trayer >/dev/null" "trayer did not start"
program_errors=$work/errors.txt
(cd "$work" && exec "${before_the_check[@]}" "$binary" "$work/book.dlk" 2>"$program_errors") &
pids+=($!)
pid=${pids[-1]}
main=$(wait_for_window Datelark)
wait_until '[ -n "$(icon_middle)" ]' "the icon did not come into the panel"

click_icon
wait_until "! visible Datelark" "a click on the icon did not hide the window"
click_icon
wait_until "visible Datelark" "a second click did not show the window"

main=$(wait_for_window Datelark)
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+o
dialog=$(wait_for_window "Datelark - Configuration")
xdotool windowfocus --sync "$main"
click_icon
wait_until '[ "$(xdotool getwindowfocus)" = "$dialog" ]' "a click on the icon left the dialog behind"
visible Datelark || fail "a click while the dialog ran hid the window"
echo "a click on the icon hid and showed the window, and brought the running dialog to the front"
