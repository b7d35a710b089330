"""An FTP server on the loopback, which every host name leads to. It knows just enough to hand out files."""

import contextlib
import socket
import socketserver
import threading


class _Session(socketserver.StreamRequestHandler):
    user, admitted, listener = None, False, None

    def handle(self):
        self.reply("220 Ready")
        for line in self.rfile:
            verb, _, argument = line.decode().strip().partition(" ")
            if verb not in ("USER", "PASS") and not self.admitted:
                self.reply("530 Log in first")
            else:
                self.reply(getattr(self, f"on_{verb.lower()}", lambda _: "502 Not implemented")(argument))

    def reply(self, text):
        self.wfile.write(f"{text}\r\n".encode())

    def on_user(self, name):
        self.user = name
        return "331 Password, please"

    def on_pass(self, password):
        self.admitted = (self.user, password) == self.server.account
        return "230 Welcome" if self.admitted else "530 Login incorrect"

    def on_type(self, _kind):
        return "200 Type set"

    def on_pasv(self, _argument):
        self.listener = socket.create_server(("127.0.0.1", 0))
        return "227 Passive mode (127,0,0,1,%d,%d)" % divmod(self.listener.getsockname()[1], 256)

    def on_retr(self, path):
        with self.listener, self.listener.accept()[0] as connection:
            if path not in self.server.files:
                return "550 No such file"
            self.reply("150 Sending")
            connection.sendall(self.server.files[path].replace("\n", "\r\n").encode())
        return "226 Sent"


class _Server(socketserver.TCPServer):
    allow_reuse_address = True


@contextlib.contextmanager
def serving(files, user, password):
    """Serves `files`, texts by their paths, for the length of a `with` block."""
    with _Server(("127.0.0.1", 21), _Session) as server:
        server.files, server.account = files, (user, password)
        thread = threading.Thread(target=server.serve_forever, args=(0.01,))
        thread.start()
        try:
            yield
        finally:
            server.shutdown()
            thread.join()
