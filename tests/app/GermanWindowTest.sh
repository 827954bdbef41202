#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in a German session: its dialog, its question and its menu speak German, and
# their German mnemonics work, pressed as a person presses them. Runs in an X server of its own.
set -euo pipefail
# shellcheck source=RealProgram.sh
source "$(dirname "${BASH_SOURCE[0]}")/RealProgram.sh"
binary=$1
cli=$2
book=$3

home_of_its_own
export XDG_CONFIG_HOME="$work/config"
cp "$book" "$work/book.dlk"
cd "$work"
before=$("$cli" list "$work/book.dlk")

env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=de_DE.UTF-8 \
    "${before_the_check[@]}" "$binary" "$work/book.dlk" &
pid=$!
pids+=("$pid")
main=$(wait_for_window Datelark)

# Alt+Z, "Hin&zufügen": the entry dialog under its German caption.
xdotool windowfocus --sync "$main" key --clearmodifiers alt+z
edit=$(wait_for_window "Datelark - Eintrag bearbeiten")
xdotool windowfocus --sync "$edit" key --clearmodifiers Escape
wait_until_gone "Datelark - Eintrag bearbeiten" "$edit"

# The first entry, then Alt+L, "&Löschen": the question, answered by its "&Nein".
xdotool windowfocus --sync "$main" key --clearmodifiers Home alt+l
question=$(wait_for_window "Datelark - Löschen")
xdotool windowfocus --sync "$question" key --clearmodifiers alt+n
wait_until_gone "Datelark - Löschen" "$question"

# Alt+D opens "&Datei", whose "&Beenden" ends the program; nothing was deleted.
visible_windows() {
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l
}
shown=$(visible_windows)
xdotool windowfocus --sync "$main" key --clearmodifiers alt+d
wait_until '[ "$(visible_windows)" -gt "$shown" ]' "Alt+D opened no menu"
xdotool key --clearmodifiers b
wait_until '! kill -0 "$pid" 2>/dev/null' "datelark did not end by Datei, Beenden"
[ "$("$cli" list "$work/book.dlk")" = "$before" ] || fail "the book changed"
echo "German dialog, question and menu answered"
