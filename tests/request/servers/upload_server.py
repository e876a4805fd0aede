"""A server for the upload tests and benchmarks: it reads request bodies as they stream in
without keeping them, checks multipart forms part by part, and counts what it was sent.
Prints its port on the first line of standard output, then serves until killed.

Routes:
  /count      reads the body; answers {"bytes", "zero_bytes", "content_type", "method"}
  /parts      parses a multipart form; answers one line per part:
              name|filename|content type|size|first bytes; with ?typed=1 a part without a
              Content-Type is refused with 400 and "part without content type: NAME"
  /seen       how many requests other than /seen arrived so far
  /redirect   ?status=N&to=PATH: answers N with Location PATH after reading the body
  /cookies    answers the request's Cookie field as its body, with one Set-Cookie field per
              `set` parameter (and ?status=N&to=PATH, a redirect instead of 200)
"""

import json
import socketserver
import sys
import threading
import urllib.parse

SEEN = 0
SEEN_LOCK = threading.Lock()


class Handler(socketserver.BaseRequestHandler):
    def read_head(self):
        data = b""
        while b"\r\n\r\n" not in data:
            chunk = self.request.recv(65536)
            if not chunk:
                return None, None, b""
            data += chunk
        end = data.index(b"\r\n\r\n") + 4
        lines = data[:end].decode("latin-1").split("\r\n")
        fields = {}
        for line in lines[1:]:
            name, _, value = line.partition(":")
            if name:
                fields[name.strip().lower()] = value.strip()
        return lines[0], fields, data[end:]

    def body_chunks(self, fields, already):
        left = int(fields.get("content-length", "0"))
        if already:
            piece = already[:left]
            left -= len(piece)
            yield piece
        while left > 0:
            chunk = self.request.recv(min(left, 1 << 20))
            if not chunk:
                return
            left -= len(chunk)
            yield chunk

    def answer(self, status, body, extra=()):
        body = body.encode() if isinstance(body, str) else body
        head = [f"HTTP/1.1 {status}", f"Content-Length: {len(body)}"] + list(extra)
        self.request.sendall("\r\n".join(head).encode() + b"\r\n\r\n" + body)

    def handle(self):
        global SEEN
        while True:
            request_line, fields, already = self.read_head()
            if request_line is None:
                return
            method, target, _ = request_line.split(" ", 2)
            url = urllib.parse.urlsplit(target)
            query = dict(urllib.parse.parse_qsl(url.query))
            if url.path != "/seen":
                with SEEN_LOCK:
                    SEEN += 1
            self.pairs = urllib.parse.parse_qsl(url.query)
            route = getattr(self, "route_" + url.path.strip("/"), None)
            if route is None:
                for _ in self.body_chunks(fields, already):
                    pass
                self.answer("404 Not Found", "")
            else:
                route(method, query, fields, already)

    def route_seen(self, method, query, fields, already):
        with SEEN_LOCK:
            self.answer("200 OK", str(SEEN))

    def route_count(self, method, query, fields, already):
        total = 0
        zeros = 0
        for chunk in self.body_chunks(fields, already):
            total += len(chunk)
            zeros += chunk.count(0)
        self.answer("200 OK", json.dumps({"bytes": total, "zero_bytes": zeros,
                                          "content_type": fields.get("content-type", ""),
                                          "method": method}))

    def route_redirect(self, method, query, fields, already):
        for _ in self.body_chunks(fields, already):
            pass
        self.answer(f"{query['status']} Redirect", "", [f"Location: {query['to']}"])

    def route_cookies(self, method, query, fields, already):
        for _ in self.body_chunks(fields, already):
            pass
        extra = [f"Set-Cookie: {value}" for name, value in self.pairs if name == "set"]
        status = "200 OK"
        if "to" in query:
            status = f"{query.get('status', '302')} Redirect"
            extra.append(f"Location: {query['to']}")
        self.answer(status, fields.get("cookie", ""), extra)

    def route_parts(self, method, query, fields, already):
        body = b"".join(self.body_chunks(fields, already))
        content_type = fields.get("content-type", "")
        kind, _, parameters = content_type.partition(";")
        boundary = dict(p.strip().split("=", 1) for p in parameters.split(";") if "=" in p) \
            .get("boundary", "")
        if kind.strip() != "multipart/form-data" or not boundary:
            self.answer("400 Bad Request", "not a multipart form: " + content_type)
            return
        delimiter = b"--" + boundary.encode()
        pieces = body.split(b"\r\n" + delimiter)
        if not (b"\r\n" + body).startswith(b"\r\n" + delimiter + b"\r\n") or \
                pieces[-1] != b"--\r\n":
            self.answer("400 Bad Request", "bad framing")
            return
        pieces[0] = pieces[0][len(delimiter):]
        lines = []
        for piece in pieces[:-1]:
            head, _, data = piece[2:].partition(b"\r\n\r\n")
            part_fields = {}
            for line in head.decode("latin-1").split("\r\n"):
                name, _, value = line.partition(":")
                part_fields[name.strip().lower()] = value.strip()
            disposition = part_fields.get("content-disposition", "")
            values = {}
            for item in disposition.split(";")[1:]:
                key, _, value = item.strip().partition("=")
                values[key] = value.strip('"')
            if query.get("typed") and "content-type" not in part_fields:
                self.answer("400 Bad Request",
                            "part without content type: " + values.get("name", ""))
                return
            lines.append("|".join([values.get("name", ""), values.get("filename", ""),
                                   part_fields.get("content-type", ""), str(len(data)),
                                   data[:16].decode("latin-1")]))
        self.answer("200 OK", "\n".join(lines))


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


def main():
    # --host ADDRESS: another loopback address, for a host that is not "127.0.0.1".
    host = sys.argv[2] if sys.argv[1:2] == ["--host"] else "127.0.0.1"
    server = Server((host, 0), Handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
