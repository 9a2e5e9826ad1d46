#!/usr/bin/env python3
"""Serves the browser build (build/web) as a real host would, for a phone on the same network or a local browser.

    python3 tools/web_server.py [--port 8080] [--bind 0.0.0.0] [--root build/web] [--quiet]

What a host must get right for the page to install and run offline, and what http.server does not do:
- the types: application/wasm (the browser compiles the wasm while it downloads only with it),
  application/manifest+json, text/javascript for the service worker;
- the precompressed copies the build writes beside each file (name.br, name.gz), chosen by the request's
  Accept-Encoding and sent with their Content-Encoding; a copy older than its file is stale and never sent;
- revalidation: every answer says "no-cache" with an ETag, so a browser asks again and gets a 304 when
  nothing changed (the service worker, not the HTTP cache, keeps the game for offline play).

Each request is logged on one line: method, path, status, encoding and the bytes sent (headers included).
Python 3 standard library only.
"""

import argparse
import email.utils
import fcntl
import http.server
import os
import socket
import struct
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".ttf": "font/ttf",
    ".txt": "text/plain; charset=utf-8",
}

# Best first: brotli is smaller than gzip for every file of the build.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
COMPRESSED_SUFFIXES = tuple(suffix for _, suffix in ENCODINGS)


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    accepted = set()
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        coding = fields[0].lower()
        if not coding:
            continue
        quality = 1.0
        for f in fields[1:]:
            if f.lower().startswith("q="):
                try:
                    quality = float(f[2:])
                except ValueError:
                    quality = 0.0
        if quality > 0.0:
            accepted.add(coding)
    return accepted


def choose_variant(path, accept_header):
    """(file to send, its content coding or None) for the file at `path`."""
    accepted = accepted_encodings(accept_header)
    original = os.stat(path)
    for coding, suffix in ENCODINGS:
        if coding not in accepted and "*" not in accepted:
            continue
        try:
            variant = os.stat(path + suffix)
        except OSError:
            continue
        # A copy left from an earlier build would serve old bytes under a new name.
        if variant.st_mtime_ns >= original.st_mtime_ns:
            return path + suffix, coding
    return path, None


class CountingWriter:
    """The connection's output, counting what goes over the wire (headers included) since the last count."""

    def __init__(self, raw):
        self.raw = raw
        self.count = 0

    def write(self, data):
        self.count += len(data)
        return self.raw.write(data)

    def flush(self):
        self.raw.flush()

    def take_count(self):
        count, self.count = self.count, 0
        return count

    def __getattr__(self, name):
        return getattr(self.raw, name)


class BuildHandler(http.server.BaseHTTPRequestHandler):
    server_version = "YolkworksWeb"
    protocol_version = "HTTP/1.1"
    root = "."
    quiet = False

    def do_GET(self):
        self.answer_unless_gone(send_body=True)

    def do_HEAD(self):
        self.answer_unless_gone(send_body=False)

    def answer_unless_gone(self, send_body):
        try:
            self.answer(send_body)
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True   # the browser went away (a reload, a closed tab) mid-answer

    def answer(self, send_body):
        path = self.resolve()
        if path is None:
            self.send_plain(404, "not found\n", send_body)
            return
        body_path, coding = choose_variant(path, self.headers.get("Accept-Encoding"))
        stat = os.stat(body_path)
        etag = '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, "-" + coding if coding else "")
        headers = {
            "Content-Type": TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream"),
            "Cache-Control": "no-cache",
            "ETag": etag,
            "Last-Modified": email.utils.formatdate(stat.st_mtime, usegmt=True),
            "Vary": "Accept-Encoding",
            "X-Content-Type-Options": "nosniff",
        }
        if coding:
            headers["Content-Encoding"] = coding
        if etag in [t.strip() for t in (self.headers.get("If-None-Match") or "").split(",")]:
            self.send_response(304)
            self.send_headers(headers)
            self.log_sent(304, coding)
            return
        headers["Content-Length"] = str(stat.st_size)
        self.send_response(200)
        self.send_headers(headers)
        if send_body:
            with open(body_path, "rb") as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)
        self.log_sent(200, coding)

    def resolve(self):
        """The file a request names inside the root, or None; "/" is index.html, and nothing escapes the root."""
        name = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if name.endswith("/"):
            name += "index.html"
        # The compressed copies are served only through Accept-Encoding, under their original's name and type.
        if name.endswith(COMPRESSED_SUFFIXES):
            return None
        root = os.path.realpath(self.root)
        try:
            path = os.path.realpath(os.path.join(root, name.lstrip("/")))
        except ValueError:
            return None   # a NUL byte in the name
        if os.path.commonpath([root, path]) != root or not os.path.isfile(path):
            return None
        return path

    def send_headers(self, headers):
        for key, value in headers.items():
            self.send_header(key, value)
        self.end_headers()

    def send_plain(self, status, text, send_body):
        body = text.encode()
        self.send_response(status)
        self.send_headers({"Content-Type": "text/plain; charset=utf-8", "Content-Length": str(len(body)),
                           "Cache-Control": "no-store"})
        if send_body:
            self.wfile.write(body)
        self.log_sent(status, None)

    def setup(self):
        super().setup()
        self.wfile = CountingWriter(self.wfile)

    def log_sent(self, status, coding):
        sent = self.wfile.take_count()
        if not self.quiet:
            sys.stdout.write("%s %s %d %s %d\n" % (self.command, urllib.parse.urlsplit(self.path).path, status,
                                                    coding or "identity", sent))
            sys.stdout.flush()

    def log_message(self, format, *args):
        pass   # log_sent writes the one line a request gets


def lan_addresses():
    """The IPv4 addresses of this machine's network interfaces other than loopback, read from the interfaces
    themselves (no packet is sent)."""
    addresses = []
    try:
        probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    except OSError:
        return addresses
    with probe:
        for _, name in socket.if_nameindex():
            try:
                SIOCGIFADDR = 0x8915
                reply = fcntl.ioctl(probe.fileno(), SIOCGIFADDR, struct.pack("256s", name[:15].encode()))
            except OSError:
                continue   # an interface without an IPv4 address
            address = socket.inet_ntoa(reply[20:24])
            if not address.startswith("127.") and address not in addresses:
                addresses.append(address)
    return addresses


def addresses_to_open(bind, port):
    if bind in ("0.0.0.0", ""):
        hosts = ["127.0.0.1"] + lan_addresses()
    else:
        hosts = [bind]
    return ["http://%s:%d/" % (host, port) for host in hosts]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default_root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "web")
    parser.add_argument("--root", default=default_root)
    parser.add_argument("--port", type=int, default=8080, help="0 picks a free port")
    parser.add_argument("--bind", default="0.0.0.0", help="0.0.0.0 (every interface, for a phone) or one address")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.root, "index.html")):
        sys.exit("web_server: %s has no index.html; run 'make web' first" % args.root)

    handler = type("Handler", (BuildHandler,), {"root": args.root, "quiet": args.quiet})
    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    port = server.server_address[1]
    urls = addresses_to_open(args.bind, port)
    print("web_server: serving %s on port %d" % (os.path.realpath(args.root), port))
    print("web_server: on this machine open %s" % urls[0])
    for url in urls[1:]:
        print("web_server: from a phone on the same network open %s" % url)
    sys.stdout.flush()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
