#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the real program's windows open, at QT_SCALE_FACTOR=2 on a 1920x1080 screen (Xvfb,
# no window manager): the help opened with F1 lies wholly on the screen, and when F1 in the
# Configuration dialog moves it to that dialog's topic it stands beside the dialog, not over
# it. Runs in an X server of its own with that screen.
set -euo pipefail
# shellcheck source=RealProgram.sh
source "$(dirname "${BASH_SOURCE[0]}")/RealProgram.sh"
binary=$1
book=$2

home_of_its_own
export XDG_CONFIG_HOME=$work/config QT_SCALE_FACTOR=2
cp "$book" "$work/book.dlk"
cd "$work"

# x y width height of a window, as the X server has it.
geometry_of() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

on_the_screen() {
    local x y w h
    read -r x y w h <<<"$(geometry_of "$1")"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1920 ] && [ $((y + h)) -le 1080 ] ||
        fail "$2 is not wholly on the 1920x1080 screen: $x $y ${w}x$h"
}

apart() {
    local ax ay aw ah bx by bw bh
    read -r ax ay aw ah <<<"$(geometry_of "$1")"
    read -r bx by bw bh <<<"$(geometry_of "$2")"
    if [ "$ax" -lt $((bx + bw)) ] && [ "$bx" -lt $((ax + aw)) ] &&
        [ "$ay" -lt $((by + bh)) ] && [ "$by" -lt $((ay + ah)) ]; then
        fail "$3: $ax $ay ${aw}x$ah over $bx $by ${bw}x$bh"
    fi
}

"${before_the_check[@]}" "$binary" "$work/book.dlk" 2>"$work/stderr" &
pid=$!
pids+=($pid)
program_errors=$work/stderr
main=$(wait_for_window "Datelark")

xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers F1
help=$(wait_for_window "Datelark Help")
on_the_screen "$help" "the help of the main window"
apart "$help" "$main" "the help covers the main window"

xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers alt+o
configuration=$(wait_for_window "Datelark - Configuration")
xdotool windowfocus --sync "$configuration"
xdotool key --clearmodifiers F1
wait_until "apart '$help' '$configuration' 'x' 2>/dev/null" \
    "the help, open already, stays over the Configuration dialog: $(geometry_of "$help") over $(geometry_of "$configuration")"
on_the_screen "$help" "the help of the Configuration dialog"
on_the_screen "$configuration" "the Configuration dialog"
echo "help $(geometry_of "$help"), configuration $(geometry_of "$configuration"), main $(geometry_of "$main")"
echo "the help stands beside the window it is about, on the screen, at scale 2"
