"""Serves httpbin on 127.0.0.1 at a free port, printed on the first line of standard output."""

from werkzeug.serving import make_server

import httpbin

server = make_server("127.0.0.1", 0, httpbin.app, threaded=True)
print(server.server_port, flush=True)
server.serve_forever()
