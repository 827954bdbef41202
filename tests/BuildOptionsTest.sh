#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures the tree as a packager or a user would, each time with the test and benchmark
# libraries hidden from CMake, and checks that only a build that asks for them needs them.
#   BuildOptionsTest.sh SOURCE
set -euo pipefail
source=$1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_GMock=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON)

# configure NAME ARGS...: 0 when CMake accepts the tree, its log in $work/NAME.log.
configure() {
    local name=$1
    shift
    cmake -S "$source" -B "$work/$name" -G Ninja "${hidden[@]}" "$@" >"$work/$name.log" 2>&1
}

configure without-tests -DDATELARK_BUILD_TESTS=OFF ||
    fail "a build without tests still needs a test library: $(tail -n 20 "$work/without-tests.log")"
[ ! -e "$work/without-tests/bench" ] || fail "the benchmarks are built without Google Benchmark"
[ ! -e "$work/without-tests/tests" ] || fail "the tests are built with DATELARK_BUILD_TESTS=OFF"

if configure with-tests; then
    fail "the tests are built without GoogleTest"
fi
grep -q GTest "$work/with-tests.log" || fail "the tests fail for another reason: $(tail -n 20 "$work/with-tests.log")"

if configure bench-asked -DDATELARK_BUILD_TESTS=OFF -DDATELARK_BUILD_BENCH=ON; then
    fail "benchmarks asked for without Google Benchmark configure anyway"
fi
grep -q benchmark "$work/bench-asked.log" ||
    fail "the benchmarks fail for another reason: $(tail -n 20 "$work/bench-asked.log")"
echo "every option needs only what it builds"
