#!/usr/bin/env python3
"""Serves the browser version's site as a static host should (tools/web.sh --serve):
- the .br or .gz copy beside a file when the browser accepts it, with Content-Encoding and Vary;
- content-hashed names (plateful.<hash>.wasm, ...) cached for a year as immutable; everything else
  (the page, the service worker, the manifest) revalidated on every load;
- application/wasm for .wasm (needed for streaming compilation) and application/manifest+json.
Usage: serve.py SITE [--port N] [--bind ADDRESS]   (port 0: a free one; the address is printed)
"""

import argparse
import http.server
import os
import re
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
         ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json", ".json": "application/json"}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404)
            return None
        accepted = self.headers.get("Accept-Encoding", "")
        encoding, served = None, path
        for name, suffix in (("br", ".br"), ("gzip", ".gz")):
            if re.search(r"\b" + name + r"\b", accepted) and os.path.isfile(path + suffix):
                encoding, served = name, path + suffix
                break
        f = open(served, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        if HASHED.search(os.path.basename(path)):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--bind", default="127.0.0.1")
    args = parser.parse_args()
    handler = lambda *a, **k: SiteHandler(*a, directory=args.site, **k)  # noqa: E731
    with http.server.ThreadingHTTPServer((args.bind, args.port), handler) as server:
        print(f"plateful: serving {args.site} on http://{args.bind}:{server.server_address[1]}/ (Ctrl+C stops)",
              flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
