#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The keys people press in the real program: Enter on a line opens it in the editor, Delete asks
# to delete it, Ctrl+S saves, Ctrl+O opens, Ctrl+N asks about unsaved changes and Ctrl+Q ends
# the program; while a dialog of the program is open none of them reaches the window. Runs in
# an X server of its own.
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
entries=$("$cli" list "$work/book.dlk" | wc -l)
first=$("$cli" list "$work/book.dlk" | head -n 1 | cut -f 2)

# Presses keys in the window and waits for the window they bring up; prints its id.
press_for() {
    local title=$1
    shift
    xdotool windowfocus --sync "$main"
    xdotool key --clearmodifiers "$@"
    wait_for_window "$title"
}

# Presses KEY in the window WINDOW titled TITLE and waits until it has closed.
answer() {
    xdotool windowfocus --sync "$2"
    xdotool key --clearmodifiers "$3"
    wait_until_gone "$1" "$2"
}

"${before_the_check[@]}" "$binary" "$work/book.dlk" &
pid=$!
pids+=("$pid")
main=$(wait_for_window "Datelark")
# The File menu drops down once while the book is unchanged, which greys Save; the later Ctrl+S
# must find it enabled again all the same.
xdotool windowfocus --sync "$main"
shown=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort)
xdotool key --clearmodifiers alt+f
wait_until "[ \"\$(xdotool search --onlyvisible --pid $pid 2>/dev/null | sort)\" != \"$shown\" ]" \
    "the File menu did not drop down"
# The first Escape closes the menu, the second leaves the menu bar; sent at once, on a loaded
# machine both could reach the menu before it closed, and the bar kept the keys that follow.
xdotool key --clearmodifiers Escape
wait_until "[ \"\$(xdotool search --onlyvisible --pid $pid 2>/dev/null | sort)\" = \"$shown\" ]" \
    "the File menu stayed"
xdotool key --clearmodifiers Escape

# The list has the focus at start; Down selects its first line, Enter edits it.
editor=$(press_for "Datelark - Information Edit" Down Return)
answer "Datelark - Information Edit" "$editor" Escape

answer "Datelark - Delete" "$(press_for "Datelark - Delete" Delete)" y

# A dialog of the program is open: the window's keys must not act behind it. The keys come
# before the Escape that closes the dialog, so whatever they did has been done once it is gone.
editor=$(press_for "Datelark - Information Edit" alt+a)
xdotool windowfocus --sync "$editor"
xdotool key --clearmodifiers ctrl+s ctrl+n ctrl+o Delete ctrl+q
answer "Datelark - Information Edit" "$editor" Escape
kill -0 "$pid" 2>/dev/null || fail "Ctrl+Q in the editor ended the program"
for title in "Datelark - Information" "Datelark - Delete" "Open" "Save As"; do
    [ -z "$(windows_named "$title")" ] || fail "a key pressed in the editor opened '$title'"
done
[ "$("$cli" list "$work/book.dlk" | wc -l)" -eq "$entries" ] ||
    fail "Ctrl+S in the editor saved the book"

# Ctrl+S saves the deletion: the enablers are asked again before the key is looked up.
xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers ctrl+s
wait_until "[ \"\$(\"$cli\" list \"$work/book.dlk\" | wc -l)\" -eq $((entries - 1)) ]" \
    "Ctrl+S did not save the book"
"$cli" list "$work/book.dlk" | grep -qF "$first" && fail "the first line was not the one deleted"

# Ctrl+O shows the open dialog; cancelled, nothing changes.
xdotool windowfocus --sync "$main"
shown=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort)
xdotool key --clearmodifiers ctrl+o
wait_until "[ \"\$(xdotool search --onlyvisible --pid $pid 2>/dev/null | sort)\" != \"$shown\" ]" \
    "Ctrl+O showed no dialog"
# The dialog is on the screen before it has the keyboard: an Escape pressed at once, on a slow
# machine, still goes to the main window.
dialog=$(comm -13 <(echo "$shown") <(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort) |
    tail -n 1)
xdotool windowfocus --sync "$dialog"
xdotool key --clearmodifiers Escape
wait_until "[ \"\$(xdotool search --onlyvisible --pid $pid 2>/dev/null | sort)\" = \"$shown\" ]" \
    "the open dialog stayed"

# With a change, Ctrl+N asks first, and Ctrl+Q too; Cancel keeps the program, No ends it.
answer "Datelark - Delete" "$(press_for "Datelark - Delete" Down Delete)" y
answer "Datelark - Information" "$(press_for "Datelark - Information" ctrl+n)" Escape
prompt=$(press_for "Datelark - Information" ctrl+q)
xdotool windowfocus --sync "$prompt"
xdotool key --clearmodifiers n
wait_until "! kill -0 $pid 2>/dev/null" "Ctrl+Q, then No, did not end the program"
[ "$("$cli" list "$work/book.dlk" | wc -l)" -eq $((entries - 1)) ] ||
    fail "No at the prompt saved the second deletion"
echo "Enter, Delete, Ctrl+S, Ctrl+O, Ctrl+N and Ctrl+Q act in the window and not behind a dialog"
