#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a staging folder as a package build would, then checks each installed
# file with the tool the desktop itself trusts for that kind of file.
# The checks after the first also take the unpacked tree of a Debian package (scripts/dev
# package), whose man pages are compressed.
#   InstallTest.sh stage STAGE BUILD
#   InstallTest.sh files|desktop-entry|icons STAGE
#   InstallTest.sh metainfo STAGE VERSION
#   InstallTest.sh mime STAGE SAMPLE.dlk
#   InstallTest.sh man-pages STAGE VERSION
#   InstallTest.sh window STAGE        (in an X server and dbus-run-session)
#   InstallTest.sh bus-activation STAGE (in an X server)
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Whether the 30 seconds a wait for the program began at $1 (EPOCHSECONDS) are not over yet:
# on a machine loaded by a whole suite a window can take seconds to come, and a count of looks
# says little as each look takes longer then.
in_time() {
    [ "$EPOCHSECONDS" -le $(($1 + 30)) ]
}

need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is missing (scripts/dev installs it)"
    done
}

# Runs a validator that must say nothing at all: warnings and hints count as failures too.
silent() {
    local said
    said=$("$@" 2>&1) || fail "$* failed: $said"
    [ -z "$said" ] || fail "$* is not silent: $said"
}

expect_file() {
    [ -f "$1" ] || fail "not installed: ${1#"$stage"}"
}

stage() {
    local build=$1
    rm -rf "$stage"
    DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
    files
}

# The man page as installed, compressed or not.
man_page() {
    local file
    for file in "$usr/share/man/man1/$1.1" "$usr/share/man/man1/$1.1.gz"; do
        [ -f "$file" ] && echo "$file" && return
    done
    fail "not installed: the man page $1(1)"
}

# Everything apart from the programs and the man pages is only there with the Qt program.
files() {
    for file in bin/datelark bin/datelark-cli share/applications/$id.desktop \
        share/metainfo/$id.metainfo.xml share/mime/packages/datelark.xml \
        share/dbus-1/services/$id.service \
        share/icons/hicolor/scalable/apps/$id.svg; do
        expect_file "$usr/$file"
    done
    local size
    for size in $icon_sizes; do
        expect_file "$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
    man_page datelark >/dev/null
    man_page datelark-cli >/dev/null
    [ -x "$usr/bin/datelark" ] && [ -x "$usr/bin/datelark-cli" ] || fail "a program is not executable"
}

desktop_entry() {
    need desktop-file-validate
    local entry=$usr/share/applications/$id.desktop
    silent desktop-file-validate "$entry"
    grep -qx 'Exec=datelark --from-desktop %f' "$entry" ||
        fail "Exec does not open the document it is given as a start of the desktop"
    grep -qx 'MimeType=application/x-datelark;' "$entry" || fail "the entry does not take .dlk files"
    grep -qx 'Categories=Office;Calendar;' "$entry" || fail "the entry is not under Office and Calendar"
    grep -qx 'DBusActivatable=true' "$entry" || fail "the desktop cannot start the entry over the bus"
    local icon
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ "$icon" = "$id" ] || fail "the entry's icon is '$icon'"
    # Started over D-Bus, the entry needs its service file and the service its entry's word.
    local service=$usr/share/dbus-1/services/$id.service
    if grep -qx 'DBusActivatable=true' "$entry"; then
        expect_file "$service"
    fi
    if [ -f "$service" ]; then
        grep -qx 'DBusActivatable=true' "$entry" || fail "a D-Bus service is installed, the entry does not use it"
        grep -qx "Name=$id" "$service" || fail "the D-Bus service is not named $id"
        local program
        program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$service")
        [ -x "$stage$program" ] || fail "the D-Bus service starts '$program', which is not installed"
    fi
}

# Both catalogue builders have to take the metadata: the newest release in it is the one the
# build carries, so a software centre never offers an older version than the one installed.
metainfo() {
    need appstreamcli appstream-util xmllint
    local file=$usr/share/metainfo/$id.metainfo.xml
    appstreamcli validate --no-net --strict "$file" || fail "appstreamcli validate"
    appstream-util validate-relax --nonet "$file" || fail "appstream-util validate-relax"
    local newest
    newest=$(xmllint --xpath 'string(/component/releases/release[1]/@version)' "$file")
    [ "$newest" = "$version" ] || fail "the newest release in the metadata is '$newest', the build is $version"
    # The tree check is the one that sees whether the launchable and the icon are really there.
    appstreamcli validate-tree --no-net --strict "$stage" || fail "appstreamcli validate-tree"
}

# The type only counts if the desktop's own machinery finds it: the database built from the
# package file has to map *.dlk to it, and GLib has to see a book as that type with Datelark as
# its program, which is what a file manager asks on a double click.
mime() {
    need xmllint update-mime-database update-desktop-database gio
    local package=$usr/share/mime/packages/datelark.xml
    silent xmllint --noout "$package"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cp -a "$usr" "$work/usr"
    local share=$work/usr/share
    XDG_DATA_DIRS=$share silent update-mime-database "$share/mime"
    grep -qx '50:application/x-datelark:\*\.dlk' "$share/mime/globs2" ||
        fail "the database does not map *.dlk: $(cat "$share/mime/globs2")"
    silent update-desktop-database "$share/applications"
    mkdir "$work/home"
    cp "$sample" "$work/home/birthdays.dlk"
    local desktop=(env -i "HOME=$work/home" "PATH=$work/usr/bin:/usr/bin:/bin"
        "XDG_DATA_HOME=$work/home" "XDG_CONFIG_HOME=$work/home" "XDG_CONFIG_DIRS=$work/home"
        "XDG_DATA_DIRS=$share")
    local type
    type=$("${desktop[@]}" gio info -a standard::content-type "$work/home/birthdays.dlk" |
        sed -n 's/^ *standard::content-type: //p')
    [ "$type" = application/x-datelark ] || fail "a book is seen as '$type'"
    # Read whole first: grep -q ending early would cut gio off, and pipefail would count that.
    local programs
    programs=$("${desktop[@]}" gio mime application/x-datelark)
    grep -qx "Default application .*: $id.desktop" <<<"$programs" || fail "no program opens a book: $programs"
}

man_pages() {
    need groff man
    local page
    for page in datelark datelark-cli; do
        local file
        file=$(man_page "$page")
        silent sh -c 'zcat -f "$1" | groff -man -Tutf8 -ww -z' sh "$file"
        local said
        said=$(MANWIDTH=80 man --warnings -E UTF-8 -P cat -l "$file" 2>&1 >/dev/null) ||
            fail "man -l $file failed: $said"
        [ -z "$said" ] || fail "man -l $file warns: $said"
        grep -q "^\.TH $(echo "$page" | tr a-z A-Z) 1 .*\"Datelark $version\"" <<<"$(zcat -f "$file")" ||
            fail "$page.1 does not carry version $version"
    done
    # Every command the companion offers has its entry, so the page cannot fall behind.
    local documented commands command
    documented=$(zcat -f "$(man_page datelark-cli)" |
        sed -n '/^\.SH COMMANDS/,/^\.SH /{/^\.TP/{n;s/^\.BI\? "\?\([^ "]*\).*/\1/p}}' | sed 's/\\-/-/g')
    commands=$("$usr/bin/datelark-cli" --help | sed -n '/^Commands/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p')
    [ -n "$commands" ] || fail "the installed datelark-cli --help lists no command"
    for command in $commands; do
        grep -qx -- "$command" <<<"$documented" ||
            fail "datelark-cli.1 has no entry for the command '$command'"
    done
}

# The theme's pictures are all renderings of the one drawing: square, with an alpha channel,
# clear in the corners and solid in the middle, and the navy initials on the grey button
# still there at the smallest size.
icons() {
    need python3 file xmllint
    local theme=$usr/share/icons/hicolor
    silent xmllint --noout "$theme/scalable/apps/$id.svg"
    local size
    for size in $icon_sizes; do
        local icon=$theme/${size}x${size}/apps/$id.png
        grep -q "^PNG image data, $size x $size, 8-bit/color RGBA," <<<"$(file -b "$icon")" ||
            fail "$icon: $(file -b "$icon")"
    done
    python3 - "$theme" "$id" $icon_sizes <<'EOF'
import struct, sys, zlib

def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c

def pixels(path, size):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: no PNG signature"
    at, chunks = 8, []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        assert crc == zlib.crc32(kind + body), f"{path}: bad CRC in {kind}"
        chunks.append((kind, body))
        at += 12 + length
    assert chunks[0][0] == b"IHDR" and chunks[-1] == (b"IEND", b""), f"{path}: chunk order"
    assert struct.unpack(">IIBBBBB", chunks[0][1]) == (size, size, 8, 6, 0, 0, 0), f"{path}: header"
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    stride = 4 * size
    assert len(raw) == size * (1 + stride), f"{path}: {len(raw)} bytes of image data"
    rows, above = [], bytearray(stride)
    for y in range(size):
        start = y * (1 + stride)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            corner = above[x - 4] if x >= 4 else 0
            line[x] = (line[x] + [0, left, above[x], (left + above[x]) // 2,
                                  paeth(left, above[x], corner)][kind]) & 0xFF
        rows.append([tuple(line[4 * x:4 * x + 4]) for x in range(size)])
        above = line
    return rows

def near(colour, wanted):
    return colour[3] == 255 and all(abs(c - w) < 48 for c, w in zip(colour, wanted))

theme, name = sys.argv[1], sys.argv[2]
for size in map(int, sys.argv[3:]):
    path = f"{theme}/{size}x{size}/apps/{name}.png"
    image = pixels(path, size)
    corners = [image[0][0], image[0][-1], image[-1][0], image[-1][-1]]
    assert all(p[3] < 16 for p in corners), f"{path}: the corners are not clear: {corners}"
    middle = [image[y][x] for y in range(size // 4, 3 * size // 4) for x in range(size // 4, 3 * size // 4)]
    assert all(p[3] == 255 for p in middle), f"{path}: the middle is not solid"
    everything = [p for row in image for p in row]
    for colour, wanted in (("navy", (0, 0, 128)), ("grey", (192, 192, 192))):
        share = sum(near(p, wanted) for p in everything) / len(everything)
        assert share > 0.05, f"{path}: hardly any {colour} ({share:.1%})"
EOF
}

# On X11 a desktop finds the entry of a window by its WM_CLASS, which has to be the entry's
# StartupWMClass; a dock would otherwise show the running program as an unknown one.
window() {
    need xdotool xprop
    local wanted
    wanted=$(sed -n 's/^StartupWMClass=//p' "$usr/share/applications/$id.desktop")
    [ -n "$wanted" ] || fail "the entry names no StartupWMClass"
    work=$(mktemp -d)
    trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
    cd "$work"
    QT_QPA_PLATFORM=xcb "$usr/bin/datelark" &
    pid=$!
    local handle=""
    local began=$EPOCHSECONDS
    while in_time "$began"; do
        handle=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
        [ -n "$handle" ] && break
        kill -0 "$pid" 2>/dev/null || fail "datelark ended before showing its window"
        sleep 0.05
    done
    [ -n "$handle" ] || fail "datelark showed no window"
    local class
    class=$(xprop -id "$handle" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
    [ "$class" = "$wanted" ] || fail "the window's class is '$class', the entry expects '$wanted'"
}

# A desktop that starts the entry over the bus calls Activate on the program's name; the
# session bus, finding no owner, starts what the installed service file names, in service mode,
# and the call reaches it. On a bus of the test's own that knows only the staged service (its
# Exec moved into the stage), the window must come up with the book used last, keeping the day
# of the last check in the user's state folder: the ~/timer.txt of an earlier version, holding
# yesterday, is taken over and removed. The clock (libfaketime, through the bus's environment)
# stands after the check time, so the pass announces the book's birthday of tomorrow, which
# only the last book holds.
bus_activation() {
    need dbus-daemon gdbus xdotool
    local service=$usr/share/dbus-1/services/$id.service
    grep -qx "Name=$id" "$service" || fail "the service file is not for $id"
    grep -qx "Exec=/usr/bin/datelark --gapplication-service" "$service" ||
        fail "the service file does not start the installed program: $(grep Exec "$service")"
    local libfaketime
    libfaketime=$(dpkg -L libfaketime | grep '/libfaketime\.so\.1$' | head -n 1)
    [ -n "$libfaketime" ] || fail "libfaketime is not installed"
    work=$(mktemp -d)
    daemon=""
    trap 'end_bus_activation' EXIT
    mkdir -p "$work/services" "$work/home/.config/datelark" "$work/books"
    sed "s|^Exec=/usr/bin/|Exec=$usr/bin/|" "$service" >"$work/services/$id.service"
    printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Adams\r\nN:Adams;Ann;;;\r\nBDAY:1980-06-13\r\nEND:VCARD\r\n' \
        >"$work/ann.vcf"
    HOME=$work/home "$usr/bin/datelark-cli" import-vcard "$work/books/last.dlk" "$work/ann.vcf" \
        >/dev/null 2>&1 || fail "the companion could not make the book"
    printf '[General]\nrecentBooks=%s\n' "$work/books/last.dlk" \
        >"$work/home/.config/datelark/datelark.conf"
    local today=$((2180498 + $(date -u -d 2024-06-12 +%s) / 86400))
    echo $((today - 1)) >"$work/home/timer.txt"
    cat >"$work/bus.conf" <<EOF
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$work/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    env -u XDG_CONFIG_HOME -u XDG_STATE_HOME HOME="$work/home" TZ=UTC QT_QPA_PLATFORM=xcb \
        FAKETIME="@2024-06-12 12:30:00" FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD="$libfaketime" \
        dbus-daemon --config-file="$work/bus.conf" --nofork --print-address=1 >"$work/address" &
    daemon=$!
    local began=$EPOCHSECONDS
    while in_time "$began"; do
        [ -s "$work/address" ] && break
        sleep 0.05
    done
    local address
    address=$(head -n 1 "$work/address")
    [ -n "$address" ] || fail "the test's bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$address gdbus call --session --dest "$id" \
        --object-path "/${id//.//}" --method org.freedesktop.Application.Activate "{}" >/dev/null ||
        fail "the bus could not start $id"
    local window=""
    local began=$EPOCHSECONDS
    while in_time "$began"; do
        window=$(xdotool search --onlyvisible --name '^Datelark$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.05
    done
    [ -n "$window" ] || fail "the started program showed no window"
    started=$(xdotool getwindowpid "$window")
    local announcement=""
    local began=$EPOCHSECONDS
    while in_time "$began"; do
        announcement=$(xdotool search --onlyvisible --name '^Datelark - Upcoming Event!$' \
            2>/dev/null | head -n 1 || true)
        [ -n "$announcement" ] && break
        sleep 0.05
    done
    [ -n "$announcement" ] || fail "no announcement: the book used last did not open"
    local state=$work/home/.local/state/datelark
    [ "$(stat -c %a "$state")" = 700 ] || fail "the state folder is not private: $(stat -c %a "$state")"
    # The pass records today only once its announcement is answered: yesterday, taken over.
    [ "$(cat "$state/timer.txt")" = $((today - 1)) ] ||
        fail "the state's timer.txt: $(cat "$state/timer.txt")"
    [ ! -e "$work/home/timer.txt" ] || fail "the old ~/timer.txt was left behind"
}

# The program the bus started, and the bus, belong to this test alone.
end_bus_activation() {
    [ -n "${started:-}" ] && kill "$started" 2>/dev/null || true
    [ -n "${daemon:-}" ] && kill "$daemon" 2>/dev/null || true
    rm -rf "$work"
}

# The one name of the program on the desktop: its entry, its metadata and its icon.
id=org.datelark.Datelark
icon_sizes="16 22 24 32 48 64 128 256"
check=$1
stage=$2
usr=$stage/usr
case "$check" in
stage) stage "$3" ;;
files) files ;;
desktop-entry) desktop_entry ;;
metainfo) version=$3 metainfo ;;
mime) sample=$3 mime ;;
man-pages) version=$3 man_pages ;;
icons) icons ;;
window) window ;;
bus-activation) bus_activation ;;
*) fail "unknown check '$check'" ;;
esac
