#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Holds debian/control to what the build and the programs really need, so that a package built
# on a clean machine neither lacks a tool its tests use nor installs a program that cannot
# load a library it opens at run time.
#   DebianControlTest.sh build-depends SOURCE
#   DebianControlTest.sh run-time-libraries SOURCE PROGRAM...
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The package names of one field of the source or the binary stanza, without versions,
# architectures or build profiles.
field() {
    sed -n "/^$1:/,/^[^ ]/{/^$1:/{s/^$1://;p;d};/^ /p}" "$source/debian/control" |
        tr ',|' '\n\n' | sed 's/[[(<].*//; s/^ *//; s/ *$//' | grep -v '^$' | sed 's/:any$//'
}

# Every package of the set-up's list is one the build or its tests use, apart from a developer's
# own tools (the format check, the benchmarks, scripts/screenshot); the compiler comes with
# every Debian build, and locales cannot be generated there.
build_depends() {
    local wanted
    wanted=$(field Build-Depends)
    local package missing=()
    for package in $(sed -n '/^packages=(/,/^)/{/^packages=(/d;/^)/d;p}' "$source/scripts/dev"); do
        case "$package" in
        build-essential | clang-format | git | libbenchmark-dev | imagemagick | locales) continue ;;
        esac
        grep -qx -- "$package" <<<"$wanted" || missing+=("$package")
    done
    [ "${#missing[@]}" -eq 0 ] || fail "scripts/dev installs what debian/control does not ask for: ${missing[*]}"
}

# A library named in a program's text but not in its dynamic section is one it opens itself;
# the package holding it on this machine has to be among the package's Depends.
run_time_libraries() {
    local wanted
    wanted=$(field Depends)
    local program library holder missing=()
    for program in "$@"; do
        local linked
        linked=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
        for library in $(strings -n 6 "$program" | grep -E '^lib[A-Za-z0-9_+.-]*\.so(\.[0-9]+)+$' | sort -u); do
            grep -qx -- "$library" <<<"$linked" && continue
            holder=$(dpkg -S "*/$library" 2>/dev/null | sed -n 's/^\([^:,]*\)[:,].*/\1/p' | head -n 1)
            [ -n "$holder" ] || fail "${program##*/} opens $library, which no installed package holds"
            grep -qx -- "$holder" <<<"$wanted" || missing+=("$holder (${program##*/} opens $library)")
        done
    done
    [ "${#missing[@]}" -eq 0 ] || fail "debian/control does not depend on: ${missing[*]}"
}

check=$1
source=$2
shift 2
case "$check" in
build-depends) build_depends ;;
run-time-libraries) run_time_libraries "$@" ;;
*) fail "unknown check '$check'" ;;
esac
