#!/usr/bin/env python3
"""Loopback HTTP server for the HTTP client tests (standard library only).

Listens on 127.0.0.1 on a free port, prints the port on one line, and serves POST requests until
its standard input closes (the test process ended or let it go). Routes:
  /ok                 200 with a small JSON body
  /echo               200, body = the request's Content-Type, a line feed, the request body
  /empty              200 with an empty body
  /status500          500 with a short body
  /drip               200, ten bytes "0123456789" sent one by one with pauses
  /hang               reads the request and never answers
  /size/<n>           200 with n bytes, Content-Length given
  /chunked/<n>        200 with n bytes in chunked encoding, no Content-Length
  /redirect           302 to a file:// URL
  anything else       404
"""
import http.server
import os
import sys
import threading
import time


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, body, headers=()):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        path = self.path.split("?", 1)[0]
        parts = path.strip("/").split("/")
        if path == "/ok":
            self.reply(200, b'{"support_id":"S-1"}')
        elif path == "/echo":
            self.reply(200, self.headers.get("Content-Type", "").encode() + b"\n" + body)
        elif path == "/empty":
            self.reply(200, b"")
        elif path == "/status500":
            self.reply(500, b"server trouble")
        elif path == "/drip":
            self.send_response(200)
            self.send_header("Content-Length", "10")
            self.end_headers()
            for digit in b"0123456789":
                self.wfile.write(bytes([digit]))
                self.wfile.flush()
                time.sleep(0.05)
        elif path == "/hang":
            time.sleep(3600)
        elif len(parts) == 2 and parts[0] == "size" and parts[1].isdigit():
            self.reply(200, b"x" * int(parts[1]))
        elif len(parts) == 2 and parts[0] == "chunked" and parts[1].isdigit():
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            left = int(parts[1])
            while left > 0:
                size = min(left, 65536)
                self.wfile.write(b"%x\r\n" % size + b"y" * size + b"\r\n")
                left -= size
            self.wfile.write(b"0\r\n\r\n")
        elif path == "/redirect":
            self.reply(302, b"", [("Location", "file:///etc/passwd")])
        else:
            self.reply(404, b"no such route")


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()
    os._exit(0)


if __name__ == "__main__":
    main()
