#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 with the headers that give the page shared memory.

Usage: serve.py FOLDER [PORT] [--no-isolation]. Cross-origin isolation (COOP + COEP) is what lets
the browser hand the game a SharedArrayBuffer, so its worker threads run as threads; with
--no-isolation the headers are left out, as by a plain web host, and the page runs the sliced
build. A file is sent compressed when the build wrote a compressed copy beside it (NAME.br, or
NAME.gz) and the browser accepts that encoding; the folder is only read. Every answer carries an
entity tag, and a request whose If-None-Match names it is answered 304 Not Modified."""
import email.utils
import functools
import http.server
import os
import sys

ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".ttc": "font/collection",
        ".otf": "font/otf",
        ".webmanifest": "application/manifest+json",
    }

    isolated = True

    def end_headers(self):
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def accepted_encodings(self):
        accepted = set()
        for part in self.headers.get("Accept-Encoding", "").split(","):
            name, _, quality = part.strip().partition(";")
            if quality.strip().replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
                continue
            accepted.add(name.strip().lower())
        return accepted

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        # The copy to send: one compressed at build time when the browser takes its encoding.
        sent, encoding = path, None
        accepted = self.accepted_encodings()
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                sent, encoding = path + suffix, name
                break
        status = os.stat(sent)
        tag = f'"{status.st_size:x}-{status.st_mtime_ns:x}{"-" + encoding if encoding else ""}"'
        wanted = [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]
        if tag in wanted or "*" in wanted:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        body = open(sent, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(status.st_size))
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", email.utils.formatdate(status.st_mtime, usegmt=True))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return body

    def log_message(self, format, *args):
        if os.environ.get("TESSELLARY_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    args = [a for a in sys.argv[1:] if a != "--no-isolation"]
    Handler.isolated = "--no-isolation" not in sys.argv[1:]
    folder = args[0] if args else "."
    port = int(args[1]) if len(args) > 1 else 8765
    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"Tessellary is served at http://127.0.0.1:{server.server_port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
