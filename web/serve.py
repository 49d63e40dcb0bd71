#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 with the headers that give the page shared memory.

Usage: serve.py FOLDER [PORT] [--no-isolation]. Cross-origin isolation (COOP + COEP) is what lets
the browser hand the game a SharedArrayBuffer, so its worker threads run as threads; with
--no-isolation the headers are left out, as by a plain web host, and the page runs the sliced
build. Files are sent with gzip when the browser accepts it (the .wasm and .js shrink to about a
third)."""
import functools
import gzip
import http.server
import os
import sys
import threading

COMPRESSIBLE = (".wasm", ".js", ".html", ".data")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".ttc": "font/collection",
    }

    isolated = True

    def end_headers(self):
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (wants_gzip and path.endswith(COMPRESSIBLE) and os.path.isfile(path)):
            return super().send_head()
        packed = path + ".gz"
        if not os.path.exists(packed) or os.path.getmtime(packed) < os.path.getmtime(path):
            # A name of its own per request: two requests for one file may pack it at once.
            scratch = f"{packed}.{os.getpid()}-{threading.get_ident()}.tmp"
            with open(path, "rb") as source, gzip.open(scratch, "wb", 6) as target:
                target.write(source.read())
            os.replace(scratch, packed)
        body = open(packed, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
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
