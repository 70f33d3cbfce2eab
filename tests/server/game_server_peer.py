#!/usr/bin/env python3
"""Loopback stand-in for the game server, for the server-link tests (standard library only).

Usage: game_server_peer.py SALT [ORIGIN]

With ORIGIN (a page's origin, "http://127.0.0.1:8643"), the peer answers the browser's CORS for
that origin as the game server does: its replies carry Access-Control-Allow-Origin when a request
comes from it, and a preflight (OPTIONS) is allowed.

Listens on 127.0.0.1 on a free port and prints the port on the first line of its output. Every
POST is recorded with its form fields, decoded and checked here on their own (urllib.parse,
hashlib): whether the body is a well-formed form and whether its "hash" is the SHA-1 of its
"user_id" followed by SALT. Each path answers from a queue of scripted replies; a path with none
left answers 404.

The test drives the peer through its standard input, one JSON command a line, and reads one JSON
answer a line:
  {"op": "script", "path": P, "replies": [R, ...]}   queue replies for P
  {"op": "requests"}                                 every request so far, in arrival order
  {"op": "wait", "count": N}                         answer once N requests have arrived
  {"op": "release"}                                  let every held reply go
  {"op": "reset"}                                    forget requests and scripts, release held ones
A reply R is {"status": 200, "body": "text"} (both optional), plus "hold": true to wait for a
release before answering, or "drip": true to send the body one byte at a time with pauses.
The peer exits when its standard input closes.
"""
import hashlib
import http.server
import json
import os
import sys
import threading
import time
import urllib.parse

SALT = sys.argv[1] if len(sys.argv) > 1 else ""
ORIGIN = sys.argv[2] if len(sys.argv) > 2 else ""

lock = threading.Lock()
arrived = threading.Condition(lock)
records = []
scripts = {}
release_event = threading.Event()


def check_fields(raw):
    try:
        fields = urllib.parse.parse_qsl(raw, keep_blank_values=True, strict_parsing=True,
                                        encoding="utf-8", errors="strict")
    except (ValueError, UnicodeDecodeError):
        return None, False
    values = dict(fields)
    expected = hashlib.sha1((values.get("user_id", "") + SALT).encode("utf-8")).hexdigest()
    return [list(pair) for pair in fields], values.get("hash") == expected


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def allow_origin(self):
        if ORIGIN and self.headers.get("Origin") == ORIGIN:
            self.send_header("Access-Control-Allow-Origin", ORIGIN)
            self.send_header("Vary", "Origin")

    def do_OPTIONS(self):
        self.send_response(204)
        self.allow_origin()
        self.send_header("Access-Control-Allow-Methods", "POST")
        self.send_header("Access-Control-Allow-Headers", "Content-Type")
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        raw = body.decode("utf-8", errors="replace")
        fields, hash_ok = check_fields(raw)
        with lock:
            records.append({
                "path": self.path,
                "content_type": self.headers.get("Content-Type", ""),
                "raw": raw,
                "fields": fields,
                "hash_ok": hash_ok,
            })
            arrived.notify_all()
            queue = scripts.get(self.path, [])
            reply = queue.pop(0) if queue else {"status": 404, "body": "unscripted"}
            held = release_event if reply.get("hold") else None
        if held is not None:
            held.wait()
        try:
            self.answer(reply)
        except (BrokenPipeError, ConnectionResetError):
            # The client gave up (its timeout, or the test ended) before the reply was let go.
            self.close_connection = True

    def answer(self, reply):
        payload = reply.get("body", "").encode("utf-8")
        self.send_response(reply.get("status", 200))
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(payload)))
        self.allow_origin()
        self.end_headers()
        if reply.get("drip"):
            for byte in payload:
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(0.02)
        else:
            self.wfile.write(payload)


def command(line):
    global release_event
    request = json.loads(line)
    op = request.get("op")
    with lock:
        if op == "script":
            scripts.setdefault(request["path"], []).extend(request["replies"])
            return {"ok": True}
        if op == "requests":
            return {"requests": list(records)}
        if op == "wait":
            # Bounded, so that a request that never comes fails the test instead of hanging it.
            arrived.wait_for(lambda: len(records) >= request["count"], timeout=10)
            return {"count": len(records)}
        if op == "release":
            release_event.set()
            release_event = threading.Event()
            return {"ok": True}
        if op == "reset":
            records.clear()
            scripts.clear()
            release_event.set()
            release_event = threading.Event()
            return {"ok": True}
    return {"error": "unknown op"}


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    for line in sys.stdin:
        if line.strip():
            print(json.dumps(command(line), ensure_ascii=False), flush=True)
    os._exit(0)


if __name__ == "__main__":
    main()
