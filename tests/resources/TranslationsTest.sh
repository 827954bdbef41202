#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every translation in translations/ holds exactly the texts the sources mark, and a form of each
# in its language: a text marked without running the update, or one left untranslated, fails.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/translations/*.ts "$work/"
"$root/scripts/dev" translations "$work"
status=0
for ts in "$root"/translations/*.ts; do
    name=$(basename "$ts")
    if ! diff -u "$ts" "$work/$name" >"$work/$name.diff"; then
        echo "$name is behind the sources; run scripts/dev translations:" >&2
        cat "$work/$name.diff" >&2
        status=1
    fi
    if grep -B2 'type="unfinished"\|type="vanished"\|type="obsolete"' "$ts" >&2; then
        echo "$name has texts without their translation (above)" >&2
        status=1
    fi
    # The lookup reads one context; lupdate gives a mark nested in a lookup's call another.
    contexts=$(grep -c '<name>' "$ts")
    [ "$contexts" -eq 1 ] || { echo "$name has $contexts contexts, not one:" >&2; grep '<name>' "$ts" >&2; status=1; }
    count=$(grep -c '<message' "$ts")
    echo "$name: $count texts"
    [ "$count" -gt 0 ] || { echo "$name holds no text at all" >&2; status=1; }
done
exit $status
