#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command in an X server of its own, as xvfb-run does, and ends the server after it:
#   XServer.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
# xvfb-run -a takes the lowest number without a lock file in /tmp, and servers started at the
# same moment, by this suite or by another on the machine, raced for it: the loser's program
# met the winner's server, which refused its cookie. Here Xvfb is given a number drawn at
# random far above the ones xvfb-run counts from, and decides itself whether it is free: it
# takes the lock file atomically and ends at once when the number is held, and another number
# is drawn then. (Xvfb's -displayfd would pick a number too, but takes no lock file, so that
# xvfb-run elsewhere would start a second server on the same number.) Only the cookie in an
# authority file of the run's own lets a client in.
set -euo pipefail
screen=$1
shift

folder=$(mktemp -d)
server=""
end_server() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$folder"
}
trap end_server EXIT

# The server reads every cookie of its file whatever display it is filed under; the clients'
# file gets the same cookie under the display the server took.
cookie=$(mcookie)
touch "$folder/server" "$folder/client"
xauth -q -f "$folder/server" add :0 . "$cookie"

# Xvfb signals its parent with SIGUSR1 once it takes connections, when it was started with
# that signal ignored; it ends when its number is taken. A loaded machine may take long to
# start one; the test's own time-out bounds this.
ready=""
trap 'ready=1' USR1
number=""
for _ in $(seq 20); do
    number=$((1000 + RANDOM % 30000))
    (trap '' USR1 && exec Xvfb ":$number" -screen 0 "$screen" -nolisten tcp \
        -auth "$folder/server" 2>"$folder/log") &
    server=$!
    while [ -z "$ready" ] && kill -0 "$server" 2>/dev/null; do
        sleep 0.05
    done
    [ -z "$ready" ] || break
    wait "$server" 2>/dev/null || true
    server=""
done
if [ -z "$ready" ]; then
    echo "Xvfb did not start: $(cat "$folder/log")" >&2
    exit 1
fi
# The trap stays: the server signals again each time it resets, when its last client leaves.
export DISPLAY=:$number XAUTHORITY=$folder/client
xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"
# A runtime folder of the run's own, as a login session has: without one, the services a
# session bus starts for the command (the accessibility bus among them) put their sockets in
# ~/.cache, beside those of every other run on the machine.
export XDG_RUNTIME_DIR=$folder/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
set +e
"$@"
status=$?
set -e
# A server gone before the command ended explains a client that found no display.
if ! kill -0 "$server" 2>/dev/null; then
    echo "the X server on $DISPLAY ended during the run: $(cat "$folder/log")" >&2
fi
exit "$status"
