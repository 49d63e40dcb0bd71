"""web/serve.py: compressed copies made at build time, chosen by the browser's Accept-Encoding;
entity tags and 304 for a copy the browser holds; a folder it only reads."""
import http.client
import os
import re
import subprocess
import sys
import tempfile
import unittest

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "serve.py")


class Serve(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        files = {"game.js": b"plain", "game.js.gz": b"gzipped", "game.js.br": b"brotli",
                 "only.wasm": b"wasm", "index.html": b"<!doctype html>"}
        for name, data in files.items():
            with open(os.path.join(cls.folder.name, name), "wb") as out:
                out.write(data)
        cls.server = subprocess.Popen([sys.executable, SERVE, cls.folder.name, "0"],
                                      stdout=subprocess.PIPE, text=True,
                                      env=dict(os.environ, TESSELLARY_SERVE_QUIET="1"))
        cls.port = int(re.search(r":(\d+)/", cls.server.stdout.readline()).group(1))

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        cls.folder.cleanup()

    def get(self, path, **headers):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.request("GET", path, headers=headers)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_sends_the_copy_of_the_best_encoding_the_browser_takes(self):
        cases = [
            ("/game.js", "gzip, deflate, br", "br", b"brotli"),
            ("/game.js", "gzip", "gzip", b"gzipped"),
            ("/game.js", "br;q=0, gzip", "gzip", b"gzipped"),
            ("/game.js", "", None, b"plain"),
            ("/only.wasm", "gzip, br", None, b"wasm"),
            ("/", "gzip", None, b"<!doctype html>"),
        ]
        for path, accept, encoding, body in cases:
            with self.subTest(path=path, accept=accept):
                response, got = self.get(path, **{"Accept-Encoding": accept})
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Encoding"), encoding)
                self.assertEqual(got, body)
                self.assertEqual(response.getheader("Content-Type").split(";")[0],
                                 "text/html" if path == "/" else
                                 "text/javascript" if path.endswith(".js") else "application/wasm")
        self.assertEqual(sorted(os.listdir(self.folder.name)),
                         ["game.js", "game.js.br", "game.js.gz", "index.html", "only.wasm"],
                         "the server wrote into the folder it serves")

    def test_answers_a_tag_the_browser_holds_with_not_modified(self):
        first, _ = self.get("/game.js", **{"Accept-Encoding": "gzip"})
        tag = first.getheader("ETag")
        self.assertTrue(tag)
        again, body = self.get("/game.js", **{"Accept-Encoding": "gzip", "If-None-Match": tag})
        self.assertEqual((again.status, body), (304, b""))
        self.assertEqual(again.getheader("ETag"), tag)
        # Another encoding is another copy, with a tag of its own.
        other, body = self.get("/game.js", **{"Accept-Encoding": "br", "If-None-Match": tag})
        self.assertEqual((other.status, body), (200, b"brotli"))
        self.assertNotEqual(other.getheader("ETag"), tag)


if __name__ == "__main__":
    unittest.main()
