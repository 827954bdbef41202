#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A WebDAV server that answers from a script, for the answers no well-behaved server gives:
on 127.0.0.1 at a free port, it prints the port once it listens and stops when standard input
closes, as radicale_server.py does.

    scripted_server.py SCRIPT.json LOG

SCRIPT.json holds {"user": U, "password": P, "answers": [ANSWER, ...]}; each ANSWER is
{"method": M, "path": P, "status": N, "headers": {NAME: VALUE}, "body": TEXT} or, in place of
"body", "body_file": FILE or "body_repeat": [TEXT, COUNT]; with "gzip": true the body is sent
compressed. "{PORT}" in a header's value stands for the server's port. A request is answered
by the first ANSWER of its method and path; one without the user's Basic credentials gets 401
first, one no ANSWER names gets 404. Every authorised request is appended to LOG as one JSON
line: {"method", "path", "if_match", "if_none_match"}.
"""

import base64
import gzip
import http.server
import json
import sys
import threading


def handler_for(script, log_path):
    expected = "Basic " + base64.b64encode(
        f"{script['user']}:{script['password']}".encode()).decode()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def answer(self):
            length = int(self.headers.get("Content-Length") or 0)
            self.rfile.read(length)
            if self.headers.get("Authorization") != expected:
                self.send(401, {"WWW-Authenticate": 'Basic realm="test"'}, b"")
                return
            with open(log_path, "a", encoding="utf-8") as log:
                log.write(json.dumps({
                    "method": self.command, "path": self.path,
                    "if_match": self.headers.get("If-Match"),
                    "if_none_match": self.headers.get("If-None-Match"),
                }) + "\n")
            for one in script["answers"]:
                if one["method"] == self.command and one["path"] == self.path:
                    self.send_scripted(one)
                    return
            self.send(404, {}, b"")

        def send_scripted(self, one):
            if "body_file" in one:
                with open(one["body_file"], "rb") as source:
                    body = source.read()
            elif "body_repeat" in one:
                body = one["body_repeat"][0].encode() * one["body_repeat"][1]
            else:
                body = one.get("body", "").encode()
            port = str(self.server.server_address[1])
            headers = {name: value.replace("{PORT}", port)
                       for name, value in one.get("headers", {}).items()}
            if one.get("gzip"):
                body = gzip.compress(body, compresslevel=9)
                headers["Content-Encoding"] = "gzip"
            self.send(one["status"], headers, body)

        def send(self, status, headers, body):
            self.send_response(status)
            for name, value in headers.items():
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        do_PROPFIND = do_REPORT = do_PUT = do_DELETE = do_GET = do_MKCALENDAR = answer

    return Handler


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A client that gives up on an answer mid-way is what some tests are about.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def main():
    script_path, log_path = sys.argv[1:3]
    with open(script_path, encoding="utf-8") as source:
        script = json.load(source)
    server = Server(("127.0.0.1", 0), handler_for(script, log_path))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(server.server_address[1], flush=True)
    sys.stdin.read()
    server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
