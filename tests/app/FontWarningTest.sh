#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Without Liberation Sans the dialogs are drawn in another font and grow: the real program,
# given a fontconfig that leaves the Liberation fonts out, says so on stderr once however many
# dialogs it opens, naming the face fontconfig gives instead, and not at all when the font is
# there. Runs in an X server of its own.
set -euo pipefail
# shellcheck source=RealProgram.sh
source "$(dirname "${BASH_SOURCE[0]}")/RealProgram.sh"
binary=$1
book=$2

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp "$book" "$work/book.dlk"
cd "$work"
export XDG_CONFIG_HOME="$work/config"

# The system's fonts as they are, less the Liberation files: as if fonts-liberation2 were gone.
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><glob>*/liberation*</glob></rejectfont></selectfont>
</fontconfig>
CONF

# Starts Datelark, opens the configuration and the editor (each a dialog of its own font),
# quits, and leaves what it said on stderr in the file named.
session() {
    program_errors=$1
    "${before_the_check[@]}" "$binary" "$work/book.dlk" 2>"$program_errors" &
    pid=$!
    local main
    main=$(wait_for_window "Datelark")
    for dialog in "alt+o:Datelark - Configuration" "alt+a:Datelark - Information Edit"; do
        xdotool windowfocus --sync "$main"
        xdotool key --clearmodifiers "${dialog%%:*}"
        xdotool windowfocus --sync "$(wait_for_window "${dialog#*:}")"
        xdotool key Escape
        wait_until_gone "${dialog#*:}"
    done
    xdotool windowfocus --sync "$main"
    xdotool key --clearmodifiers alt+q
    wait "$pid"
    pid=""
}

# Which face this machine's fontconfig hands out in its place: DejaVu Sans on most, Nimbus Sans
# where fonts-urw-base35 is installed.
instead=$(FONTCONFIG_FILE="$work/fonts.conf" fc-match -f '%{family[0]}' "Liberation Sans")
[ -n "$instead" ] && [ "$instead" != "Liberation Sans" ] ||
    fail "fontconfig still finds Liberation Sans, or nothing: '$instead'"

FONTCONFIG_FILE="$work/fonts.conf" session "$work/without.txt"
cat "$work/without.txt"
said=$(grep -c "Liberation Sans" "$work/without.txt" || true)
[ "$said" -eq 1 ] || fail "expected one line about the missing font, found $said"
grep -qxF "Datelark: the font Liberation Sans is not installed (Debian: fonts-liberation2); the dialogs are drawn in $instead and come out larger" "$work/without.txt" ||
    fail "the line does not name the font, its package and $instead, used instead"

session "$work/with.txt"
if grep -q "Liberation Sans" "$work/with.txt"; then
    echo "a warning although Liberation Sans is installed" >&2
    exit 1
fi
echo "one line without the font, none with it"
