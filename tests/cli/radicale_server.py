#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a Radicale of its own for one test: on 127.0.0.1 at a free port, with one htpasswd user
(bcrypt) and a fresh storage folder in FOLDER. Prints the port once the server is ready, and
stops it when standard input closes, which it does also when the test ends abnormally.

    radicale_server.py FOLDER USER PASSWORD [CERTIFICATE KEY]

With CERTIFICATE and KEY the server speaks only HTTPS. An empty PASSWORD makes a server that
asks for none and lets anyone read and write, as one run on a person's own machine may.
"""

import os
import socket
import subprocess
import sys
import threading

from passlib.apache import HtpasswdFile
from passlib.hash import bcrypt

ATTEMPTS = 10


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def start(folder, tls, open_to_all):
    """A running server and its port, or None when the port was taken meanwhile."""
    port = free_port()
    command = [
        sys.executable, "-m", "radicale", "--config", "",
        "--logging-level", "info",
        "--server-hosts", f"127.0.0.1:{port}",
        "--storage-filesystem-folder", os.path.join(folder, "storage"),
    ]
    if open_to_all:
        command += ["--auth-type", "none", "--rights-type", "authenticated"]
    else:
        command += [
            "--auth-type", "htpasswd",
            "--auth-htpasswd-filename", os.path.join(folder, "users"),
            "--auth-htpasswd-encryption", "bcrypt",
            "--rights-type", "owner_only",
        ]
    if tls:
        command += ["--server-ssl", "True", "--server-certificate", tls[0], "--server-key", tls[1]]
    server = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, text=True)
    log = open(os.path.join(folder, "radicale.log"), "a", encoding="utf-8")
    for line in server.stderr:
        log.write(line)
        if "Radicale server ready" in line:
            log.flush()
            threading.Thread(target=drain, args=(server.stderr, log), daemon=True).start()
            return server, port
    server.wait()
    log.close()
    return None


def drain(stream, log):
    for line in stream:
        log.write(line)
        log.flush()


def main():
    folder, user, password = sys.argv[1:4]
    tls = sys.argv[4:6] if len(sys.argv) >= 6 else None
    users = HtpasswdFile(os.path.join(folder, "users"), new=True)
    # The fewest rounds bcrypt allows: the server checks the password at every request.
    users.set_hash(user, bcrypt.using(rounds=4).hash(password))
    users.save()
    os.makedirs(os.path.join(folder, "storage"), exist_ok=True)
    for _ in range(ATTEMPTS):
        started = start(folder, tls, password == "")
        if started:
            break
    else:
        print("Radicale did not start; see radicale.log", file=sys.stderr)
        return 1
    server, port = started
    print(port, flush=True)
    try:
        sys.stdin.read()
    finally:
        server.terminate()
        try:
            server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
