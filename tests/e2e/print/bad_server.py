#!/usr/bin/env python3
"""A print server that misbehaves, for the print tests. It listens on 127.0.0.1 only, prints its
port on the first line of its standard output, and ends by itself after LIFETIME seconds.

  bad_server.py trickle          answers every request one byte every 1.5 s
  bad_server.py endless-header   answers with a header line that never ends, sent steadily
  bad_server.py cut N            reads N bytes of the request and closes the connection
  bad_server.py relay SOCKET TEXT N cut|freeze
                                 relays to the print server at the socket path SOCKET; N bytes
                                 after the start of the first TEXT the program sends, that
                                 connection is cut (both ends closed) or frozen (kept open,
                                 nothing relayed either way); other connections are relayed whole
"""
import os
import select
import socket
import sys
import threading
import time

LIFETIME = 30
ANSWER = (b"HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: 9\r\n\r\n"
          b"\x02\x00\x00\x00\x00\x00\x00\x01\x03")


def trickle(client):
    client.recv(65536)
    for byte in ANSWER:
        client.sendall(bytes([byte]))
        time.sleep(1.5)


def endless_header(client):
    client.recv(65536)
    client.sendall(b"HTTP/1.1 200 OK\r\nX-Padding: ")
    while True:
        client.sendall(b"x" * 16)
        time.sleep(0.05)


def cut(client, count):
    got = 0
    while got < count:
        data = client.recv(count - got)
        if not data:
            break
        got += len(data)


def relay(client, server_path, text, after_text, action):
    server = socket.socket(socket.AF_UNIX)
    server.connect(server_path)
    ends = {client: server, server: client}
    seen = b""  # what the client has sent, while the text is not found
    left = None  # bytes of the client still to relay once the text is found
    try:
        while True:
            ready, _, _ = select.select(list(ends), [], [], LIFETIME)
            if not ready:
                return
            source = ready[0]
            data = source.recv(65536)
            if not data:
                return
            if source is client and left is None:
                seen += data
                at = seen.find(text)
                if at >= 0:  # counted from the start of this piece of data
                    left = at - (len(seen) - len(data)) + after_text
            if source is client and left is not None:
                data, left = data[:max(left, 0)], left - len(data)
                server.sendall(data)
                if left <= 0:
                    if action == "freeze":
                        time.sleep(LIFETIME)
                    return
                continue
            ends[source].sendall(data)
    finally:
        server.close()


def serve(handler, *arguments):
    listener = socket.socket(socket.AF_INET)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print(listener.getsockname()[1], flush=True)
    threading.Thread(target=lambda: (time.sleep(LIFETIME), os._exit(0)), daemon=True).start()

    def one(client):
        try:
            handler(client, *arguments)
        except OSError:
            pass
        finally:
            client.close()

    while True:
        client, _ = listener.accept()
        threading.Thread(target=one, args=(client,), daemon=True).start()


def main():
    mode = sys.argv[1]
    if mode == "trickle":
        serve(trickle)
    elif mode == "endless-header":
        serve(endless_header)
    elif mode == "cut":
        serve(cut, int(sys.argv[2]))
    elif mode == "relay":
        serve(relay, sys.argv[2], sys.argv[3].encode(), int(sys.argv[4]), sys.argv[5])
    else:
        sys.exit(f"unknown mode {mode}")


main()
