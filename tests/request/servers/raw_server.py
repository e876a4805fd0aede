"""A small HTTP server for the sender's tests and benchmarks: it answers the way httpbin
cannot (oversized heads, exact body sizes, invalid UTF-8, slow bodies, resets, HTTP/1.0,
raw echo of the request bytes, forward-proxy answers) and can speak TLS with a given
certificate. Prints its port on the first line of standard output, then serves until killed.

Usage: raw_server.py [--tls CERT KEY [--client-ca CA]] [--file PATH]
(--client-ca: ask for a client certificate and refuse a connection without one CA signed.)
"""

import gzip
import socket
import socketserver
import ssl
import struct
import sys
import time
import urllib.parse
import zlib

FILE_BODY = b""
FILE_GZIP = b""
_gzip_cache = {}


def gzip_of_repeated(size):
    if size not in _gzip_cache:
        compressor = zlib.compressobj(6, zlib.DEFLATED, 31)
        block = b"a" * (1 << 20)
        parts = []
        left = size
        while left > 0:
            piece = block[: min(left, len(block))]
            parts.append(compressor.compress(piece))
            left -= len(piece)
        parts.append(compressor.flush())
        _gzip_cache[size] = b"".join(parts)
    return _gzip_cache[size]


def head(status, fields, version="HTTP/1.1"):
    lines = [f"{version} {status}".encode()]
    for name, value in fields:
        value = value if isinstance(value, bytes) else str(value).encode()
        lines.append(name.encode() + b": " + value)
    return b"\r\n".join(lines) + b"\r\n\r\n"


class Handler(socketserver.BaseRequestHandler):
    def read_request(self):
        data = b""
        while b"\r\n\r\n" not in data:
            chunk = self.request.recv(65536)
            if not chunk:
                return None
            data += chunk
            if data.startswith(b"\x16"):
                # A TLS handshake sent to this plain server: answer in plain HTTP, as a
                # server on the wrong port would.
                self.request.sendall(head("400 Bad Request", [("Content-Length", 0)]))
                return None
        head_end = data.index(b"\r\n\r\n") + 4
        head_bytes = data[:head_end]
        length = 0
        for line in head_bytes.split(b"\r\n")[1:]:
            name, _, value = line.partition(b":")
            if name.strip().lower() == b"content-length":
                length = int(value.strip())
        body = data[head_end:]
        while len(body) < length:
            chunk = self.request.recv(65536)
            if not chunk:
                break
            body += chunk
        return head_bytes, body

    def handle(self):
        request = self.read_request()
        if request is None:
            return
        head_bytes, body = request
        request_line = head_bytes.split(b"\r\n", 1)[0].decode("latin-1")
        method, target, _ = request_line.split(" ", 2)
        if method == "CONNECT":
            self.request.sendall(head(407, [("Content-Length", 0)]))
            return
        if target.startswith("http://"):
            reply = f"via proxy: {target}".encode()
            self.request.sendall(head("200 OK", [("Content-Length", len(reply))]) + reply)
            return
        url = urllib.parse.urlsplit(target)
        query = dict(urllib.parse.parse_qsl(url.query))
        route = getattr(self, "route_" + url.path.strip("/").replace("-", "_"), None)
        if route is None:
            self.request.sendall(head("404 Not Found", [("Content-Length", 0)]))
            return
        route(method, query, head_bytes + body)

    def send_body(self, data, fields=(), status="200 OK"):
        fields = [("Content-Length", len(data))] + list(fields)
        self.request.sendall(head(status, fields) + data)

    def route_echo(self, method, query, raw):
        if method == "HEAD":
            # Announce a body but never send one nor close: a client that waits hangs.
            self.request.sendall(head("200 OK", [("Content-Length", 100)]))
            time.sleep(float(query.get("hold", "5")))
            return
        self.send_body(raw, [("Content-Type", "application/octet-stream")])

    def route_head(self, method, query, raw):
        # A head of exactly `bytes` bytes, status line and final blank line included.
        total = int(query["bytes"])
        start = b"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n"
        lines = []
        left = total - len(start) - 2
        while left > 0:
            prefix = b"X-Pad-%05d: " % len(lines)
            # Lines of up to 1000 bytes; the last one is never shorter than a field can be.
            size = left if left <= 1000 else (1000 if left - 1000 >= 16 else left - 16)
            lines.append(prefix + b"p" * (size - len(prefix) - 2) + b"\r\n")
            left -= size
        self.request.sendall(start + b"".join(lines) + b"\r\nok")

    def route_interim(self, method, query, raw):
        # `count` interim 103 heads of exactly `bytes` bytes each, then a small final head.
        size = int(query["bytes"])
        start = b"HTTP/1.1 103 Early Hints\r\n"
        pad = b"Link: " + b"h" * (size - len(start) - 10) + b"\r\n"
        self.request.sendall((start + pad + b"\r\n") * int(query["count"]))
        self.request.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok")

    def route_head_line(self, method, query, raw):
        # One field line of `bytes` bytes, longer than libcurl buffers for a single line.
        size = int(query["bytes"])
        line = b"X-Long: " + b"l" * (size - 10) + b"\r\n"
        self.request.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n" + line + b"\r\nok")

    def route_body(self, method, query, raw):
        size = int(query["bytes"])
        if query.get("gzip"):
            self.send_body(gzip_of_repeated(size), [("Content-Encoding", "gzip")])
        else:
            # `before` and `after`, when given, stand around the run of "a".
            self.send_body(query.get("before", "").encode() + b"a" * size +
                           query.get("after", "").encode())

    def route_bad_gzip(self, method, query, raw):
        self.send_body(b"\x1f\x8b\x08\x00this is not deflate data", [("Content-Encoding", "gzip")])

    def route_invalid_utf8(self, method, query, raw):
        self.send_body(b"ok \xff\xfe \xe2\x82 end", [("X-Bytes", b"a\xffb\xc3\xa9")])

    def route_fields(self, method, query, raw):
        self.send_body(b"", [("Set-Cookie", "a=1"), ("X-One", "1"), ("set-cookie", "b=2"),
                             ("X-ONE", "  2\t")])

    def route_folded(self, method, query, raw):
        self.request.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 0\r\nX-Folded: first\r\n"
                             b"\t second\r\nX-After: 1\r\n\r\n")

    def route_trickle(self, method, query, raw):
        count = int(query.get("count", "20"))
        delay = float(query.get("delay", "0.2"))
        self.request.sendall(head("200 OK", [("Content-Length", count)]))
        for _ in range(count):
            time.sleep(delay)
            self.request.sendall(b"x")

    def route_reset(self, method, query, raw):
        self.request.sendall(head("200 OK", [("Content-Length", 1000)]) + b"y" * 100)
        time.sleep(0.05)
        self.request.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.request.close()

    def route_http10(self, method, query, raw):
        self.request.sendall(b"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nold server")

    def route_garbage(self, method, query, raw):
        self.request.sendall(b"this is not http\r\n\r\n")

    def route_reply(self, method, query, raw):
        # Exactly the bytes of the "raw" parameter, then the connection closes: any response
        # head or body, however broken, written the way a misbehaving server would.
        url = urllib.parse.urlsplit(raw.split(b" ", 2)[1].decode("latin-1"))
        fields = dict(urllib.parse.parse_qsl(url.query, encoding="latin-1"))
        self.request.sendall(fields["raw"].encode("latin-1"))
        self.request.shutdown(socket.SHUT_WR)

    def route_file(self, method, query, raw):
        if query.get("gzip"):
            self.send_body(FILE_GZIP, [("Content-Encoding", "gzip"),
                                       ("Content-Type", "application/json")])
        else:
            self.send_body(FILE_BODY, [("Content-Type", "application/json")])


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True
    request_queue_size = 128


def main():
    global FILE_BODY, FILE_GZIP
    args = sys.argv[1:]
    context = None
    while args:
        if args[0] == "--tls":
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(args[1], args[2])
            args = args[3:]
        elif args[0] == "--client-ca":
            context.verify_mode = ssl.CERT_REQUIRED
            context.load_verify_locations(args[1])
            args = args[2:]
        elif args[0] == "--file":
            with open(args[1], "rb") as f:
                FILE_BODY = f.read()
            FILE_GZIP = gzip.compress(FILE_BODY, 6)
            args = args[2:]
        else:
            sys.exit(f"unknown argument {args[0]}")
    server = Server(("127.0.0.1", 0), Handler)
    if context is not None:
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
