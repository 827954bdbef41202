#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C or C++ file of the repository is not formatted by the project's .clang-format.
set -euo pipefail
cd "$1"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "not a git checkout: nothing to check"
    exit 0
fi
unformatted=$(git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format --dry-run 2>&1 | grep -c 'warning:' || true)
if [ "$unformatted" -ne 0 ]; then
    git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format --dry-run 2>&1 | grep 'warning:' | cut -d: -f1 | sort -u
    echo "$unformatted places need clang-format -i" >&2
    exit 1
fi
echo "every source file is formatted"
