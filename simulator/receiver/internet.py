"""The receiver's internet: every host name resolves to the loopback, where one HTTP server answers for all.

The servers are processes of their own, because a module blocks the GUI while it waits for them.
"""

import json
import os
import select
import signal
import socket
import time
from urllib.parse import quote

from . import forecasts, machine

# A name takes this long to resolve, in real seconds. Work that a module starts in the background, a ping or a
# download, can't then be over before the GUI's next turn, just as on a receiver, where the internet is far away.
ROUND_TRIP = 0.5

_PAGES = machine.STATE / "pages"
_REQUESTS = machine.STATE / "requests"
_OFFLINE = machine.STATE / "offline"


def serve(address, body, status=200, fault=None):
    """Answers every request whose host and path start with `address`; the longest match wins.

    `fault` is "stall" (accepts and says nothing), "drip" (a byte now and then) or "cut" (half, then hangs up).
    """
    body = body.encode() if isinstance(body, str) else body
    _PAGES.mkdir(exist_ok=True)
    page = {"address": address, "body": body.decode("latin-1"), "status": status, "fault": fault}
    (_PAGES / quote(address, safe="")).write_text(json.dumps(page))


def serve_address_echo():
    serve("checkip.dyndns.org/", "<html><body>Current IP Address: 203.0.113.254</body></html>")


def requests():
    """The host and path of every request so far."""
    return _REQUESTS.read_text().splitlines() if _REQUESTS.exists() else []


def set_online(online):
    """While the receiver is offline no name resolves."""
    _OFFLINE.unlink(missing_ok=True) if online else _OFFLINE.touch()


def start():
    """Starts the servers, as no child of the GUI, and returns their process id."""
    with socket.create_server(("127.0.0.1", 80)) as web, socket.socket(type=socket.SOCK_DGRAM) as names:
        names.bind(("127.0.0.1", 53))
        reader, writer = os.pipe()
        if os.fork() == 0:
            try:
                if os.fork() == 0:
                    machine.conceal()  # the internet is far away: its servers are no processes of the receiver
                    os.write(writer, str(os.getpid()).encode())
                    _listen(web, names)
            finally:
                os._exit(0)
        os.wait()
        os.close(writer)
        with open(reader, "rb", buffering=0) as pipe:
            return int(pipe.read(16))


def _listen(web, names):
    signal.signal(signal.SIGCHLD, signal.SIG_IGN)
    answers = []  # (when, answer, client), in the order of the queries
    while True:
        wait = max(0, answers[0][0] - time.monotonic()) if answers else None
        ready, _, _ = select.select([web, names], [], [], wait)
        while answers and answers[0][0] <= time.monotonic():
            names.sendto(*answers.pop(0)[1:])
        if names in ready:
            query, client = names.recvfrom(512)
            answers.append((time.monotonic() + ROUND_TRIP, _resolve(query), client))
        if web in ready:
            connection, _ = web.accept()
            if os.fork() == 0:
                machine.conceal()
                web.close()
                names.close()
                _answer(connection)
                return
            connection.close()


def _resolve(query):
    question = query[12 : query.index(0, 12) + 5]
    online = not _OFFLINE.exists()
    found = online and question[-4:-2] == b"\0\1"  # only IPv4
    header = query[:2] + bytes([0x81, 0x80 if online else 0x83, 0, 1, 0, found, 0, 0, 0, 0])
    record = b"\xc0\x0c\0\1\0\1\0\0\0\0\0\4" + socket.inet_aton("127.0.0.1")
    return header + question + (record if found else b"")


def _usual_page(address):
    """What the internet holds where no test has put a page."""
    body = forecasts.at(address)
    return {"body": body.decode("latin-1") if body else "Not found", "status": 200 if body else 404, "fault": None}


def _answer(connection):
    stream = connection.makefile("rb")
    path = stream.readline().decode("latin-1").split(" ")[1]
    lines = iter(lambda: stream.readline().decode("latin-1").strip(), "")
    headers = dict(line.lower().split(":", 1) for line in lines)
    address = headers.get("host", "").strip() + path
    with _REQUESTS.open("a") as log:
        print(address, file=log)

    pages = [json.loads(page.read_text()) for page in _PAGES.glob("*")]
    page = max((page for page in pages if address.startswith(page["address"])), key=lambda page: len(page["address"]),
               default=None) or _usual_page(address)
    body = page["body"].encode("latin-1")
    if page["fault"] == "stall":
        stream.read()  # until the client gives up
        return
    connection.sendall(f"HTTP/1.0 {page['status']} -\r\nContent-Length: {len(body)}\r\n\r\n".encode())
    if page["fault"] == "drip":
        for byte in body[:300]:
            connection.sendall(bytes([byte]))
            time.sleep(0.2)
    else:
        connection.sendall(body[: len(body) // 2] if page["fault"] == "cut" else body)
