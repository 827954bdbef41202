#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command in an X server of its own, as xvfb-run does, and ends the server after it:
#   XServer.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
# The server (Xvfb) picks its display number itself and tells it once it takes connections
# (-displayfd): xvfb-run -a guesses a free number from the lock files in /tmp, and servers
# started at the same moment, by this suite or by another on the machine, raced for it. Only
# the cookie in an authority file of the run's own lets a client in.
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
# file gets the same cookie under the display the server tells.
cookie=$(mcookie)
touch "$folder/server" "$folder/client"
xauth -q -f "$folder/server" add :0 . "$cookie"
mkfifo "$folder/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -auth "$folder/server" \
    3>"$folder/display" 2>"$folder/log" &
server=$!
# A loaded machine may take long to start a server; the test's own time-out bounds this.
display=""
read -r display <"$folder/display" || true
if [ -z "$display" ]; then
    echo "Xvfb did not start: $(cat "$folder/log")" >&2
    exit 1
fi
export DISPLAY=:$display XAUTHORITY=$folder/client
xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"
set +e
"$@"
status=$?
set -e
exit "$status"
