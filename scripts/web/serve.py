#!/usr/bin/env python3
"""Serves the web version's folder as a static site, with its precompressed copies.

A request that accepts brotli or gzip gets FILE.br or FILE.gz when the build wrote one, with the
original's Content-Type and the matching Content-Encoding. Every answer carries an ETag and asks
the browser to check it again before reuse, since the file names stay the same from build to
build (the service worker keeps the copy for offline play). Loopback only, unless told otherwise.

    scripts/web/serve.py [--bind ADDRESS] [--port PORT] FOLDER    (port 0: any free one)
"""
import argparse
import email.utils
import hashlib
import http.server
import os
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".svg": "image/svg+xml",
    ".css": "text/css; charset=utf-8",
}

# Preferred first: brotli is the smaller where both exist.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings a request's Accept-Encoding allows (q=0 refuses one)."""
    out = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            out.add(name.strip().lower())
    return out


class SiteHandler(http.server.BaseHTTPRequestHandler):
    server_version = "BrimbleSite"
    # Kept-alive connections: a page asks for several files, each a round trip on a slow line.
    protocol_version = "HTTP/1.1"
    root = ""

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        if self.server.verbose:
            super().log_message(format, *args)

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def resolve(self):
        """The file the request names inside the folder, or None."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if "\0" in path:
            return None
        if path.endswith("/"):
            path += "index.html"
        full = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if not full.startswith(self.root + os.sep) or not os.path.isfile(full):
            return None
        return full

    def answer(self, body):
        full = self.resolve()
        if full is None:
            # A folder without its slash is the folder.
            plain = urllib.parse.urlsplit(self.path)
            if os.path.isdir(os.path.join(self.root, urllib.parse.unquote(plain.path).lstrip("/"))):
                self.send_response(301)
                self.send_header("Location", plain.path + "/" + ("?" + plain.query if plain.query else ""))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            self.send_error(404)
            return
        kind = TYPES.get(os.path.splitext(full)[1], "application/octet-stream")
        sent, coding = full, None
        allowed = accepted(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            if name in allowed and os.path.isfile(full + suffix):
                sent, coding = full + suffix, name
                break
        try:
            stat = os.stat(sent)
            handle = open(sent, "rb")
        except OSError:
            self.send_error(404)
            return
        with handle:
            tag = '"%s"' % hashlib.sha1(f"{sent}:{stat.st_size}:{stat.st_mtime_ns}".encode()).hexdigest()[:20]
            matches = self.headers.get("If-None-Match")
            status = 304 if matches and tag in [t.strip() for t in matches.split(",")] else 200
            self.send_response(status)
            self.send_header("Content-Type", kind)
            if coding:
                self.send_header("Content-Encoding", coding)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("ETag", tag)
            self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
            self.send_header("Cache-Control", "no-cache")
            if status == 304:
                self.end_headers()
                return
            self.send_header("Content-Length", str(stat.st_size))
            self.end_headers()
            if body:
                try:
                    while chunk := handle.read(1 << 16):
                        self.wfile.write(chunk)
                except (BrokenPipeError, ConnectionResetError):
                    pass


class SiteServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that goes away mid-answer (a closed tab, a cancelled load) is no fault.
        if isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--bind", default="127.0.0.1", help="address to listen on (default: %(default)s)")
    parser.add_argument("--port", type=int, default=8000, help="port, 0 for any free one (default: %(default)s)")
    parser.add_argument("--verbose", action="store_true", help="log every request")
    args = parser.parse_args()
    SiteHandler.root = os.path.realpath(args.folder)
    if not os.path.isdir(SiteHandler.root):
        sys.exit(f"serve.py: no folder {args.folder}")
    server = SiteServer((args.bind, args.port), SiteHandler)
    server.verbose = args.verbose
    host, port = server.server_address[:2]
    print(f"http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
