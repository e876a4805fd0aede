"""An HTTP/2-only server for the sender's tests: plain (prior knowledge) or over TLS with ALPN
"h2". Every request gets 200 with the body "h2 {method} {path}". Prints its port on the first
line of standard output, then serves until killed.

Usage: h2_server.py [--tls CERT KEY]
"""

import socket
import ssl
import sys
import threading

import h2.config
import h2.connection
import h2.events


def serve(sock):
    connection = h2.connection.H2Connection(h2.config.H2Configuration(client_side=False))
    connection.initiate_connection()
    sock.sendall(connection.data_to_send())
    requests = {}
    try:
        while True:
            data = sock.recv(65536)
            if not data:
                return
            for event in connection.receive_data(data):
                if isinstance(event, h2.events.RequestReceived):
                    requests[event.stream_id] = dict(event.headers)
                if isinstance(event, h2.events.StreamEnded) and event.stream_id in requests:
                    headers = requests.pop(event.stream_id)
                    method = headers.get(b":method", b"").decode()
                    path = headers.get(b":path", b"").decode()
                    body = f"h2 {method} {path}".encode()
                    connection.send_headers(event.stream_id, [
                        (":status", "200"), ("content-type", "text/plain"),
                        ("content-length", str(len(body)))])
                    connection.send_data(event.stream_id, body, end_stream=True)
            sock.sendall(connection.data_to_send())
    except (OSError, ssl.SSLError, h2.exceptions.ProtocolError):
        return
    finally:
        sock.close()


def main():
    args = sys.argv[1:]
    context = None
    if args[:1] == ["--tls"]:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args[1], args[2])
        context.set_alpn_protocols(["h2"])
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(64)
    print(listener.getsockname()[1], flush=True)
    while True:
        sock, _ = listener.accept()
        if context is not None:
            try:
                sock = context.wrap_socket(sock, server_side=True)
            except (OSError, ssl.SSLError):
                sock.close()
                continue
        threading.Thread(target=serve, args=(sock,), daemon=True).start()


if __name__ == "__main__":
    main()
