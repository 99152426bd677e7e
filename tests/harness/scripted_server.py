"""A well-behaved SMTP server in which any step can be replaced.

A replacement is the bytes to send in place of the step's reply, or a function of the session.
"""

import contextlib
import socket
import struct
import threading

from .sandbox import PORT

WELL_BEHAVED = {
    "greeting": b"220 ready\r\n",
    "ehlo": b"250-hello\r\n250 STARTTLS\r\n",
    "helo": b"250 hello\r\n",
    "starttls": b"220 go ahead\r\n",
    "handshake": b"",  # comes just before it
    "secure_ehlo": b"250-hello\r\n250 AUTH LOGIN\r\n",
    "auth": b"334 VXNlcm5hbWU6\r\n",
    "user": b"334 UGFzc3dvcmQ6\r\n",
    "password": b"235 welcome\r\n",
    "mail": b"250 ok\r\n",
    "rcpt": b"250 ok\r\n",
    "data": b"354 go ahead\r\n",
    "mid_message": b"",  # comes once the message has begun to arrive
    "message": b"250 queued\r\n",
    "quit": b"221 bye\r\n",
}
END_OF_DATA = b"\r\n.\r\n"


def close(session):
    session.socket.shutdown(socket.SHUT_RDWR)
    raise EOFError


def reset(session):
    session.socket.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    raise EOFError


def fall_silent(session):
    session.server.stopping.wait()
    raise EOFError


class Session:
    """`lines` is all that the client sent but the message; `data` is that, with its final dot."""

    def __init__(self, server, connection):
        self.server, self.socket = server, connection
        self.lines, self.data, self.secure = [], None, False
        self._buffer = bytearray()

    def serve(self):
        self.socket.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        with contextlib.suppress(EOFError, OSError):
            self._perform("greeting")
            while True:
                step = self._next_step()
                if self._perform(step):
                    self._follow(step)
        self.socket.close()

    def skip_message(self):
        """As `mid_message`, keeps only the end of the message, so that size costs little."""
        while not self._buffer.endswith(END_OF_DATA):
            del self._buffer[:-len(END_OF_DATA)]
            self._receive()

    def _next_step(self):
        verb = self._read_line().split(" ")[0].lower()
        return "secure_ehlo" if verb == "ehlo" and self.secure else verb

    def _follow(self, step):
        if step == "starttls":
            self._perform("handshake")
            self.socket = self.server.tls.wrap_socket(self.socket, server_side=True)
            self.secure = True
        elif step == "auth":
            self._read_line()
            if self._perform("user"):
                self._read_line()
                self._perform("password")
        elif step == "data":
            self._receive()
            self._perform("mid_message")
            self.data = self._read_through(END_OF_DATA)
            self._perform("message")

    def _perform(self, step):
        """Returns whether the client was told to go on."""
        action = self.server.script[step]
        if callable(action):
            action(self)
            return True
        self.socket.sendall(action)
        return action.startswith((b"2", b"3"))

    def _read_line(self):
        self.lines.append(self._read_through(b"\r\n")[:-2].decode())
        return self.lines[-1]

    def _read_through(self, end):
        searched = 0
        while (found := self._buffer.find(end, searched)) < 0:
            searched = max(0, len(self._buffer) - len(end))
            self._receive()
        text = bytes(self._buffer[:found + len(end)])
        del self._buffer[:len(text)]
        return text

    def _receive(self):
        if not (received := self.socket.recv(65536)):
            raise EOFError
        self._buffer += received


class ScriptedServer:
    """Serves one client at a time. Its `sessions` are complete once the `with` block is left."""

    def __init__(self, tls, **replacements):
        assert replacements.keys() <= WELL_BEHAVED.keys()
        self.tls, self.script = tls, WELL_BEHAVED | replacements
        self.sessions = []
        self.stopping = threading.Event()
        self._listener = socket.create_server(("127.0.0.1", PORT))
        self._thread = threading.Thread(target=self._serve)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *_):
        self.stopping.set()
        self._listener.shutdown(socket.SHUT_RDWR)
        self._thread.join()
        self._listener.close()

    def _serve(self):
        with contextlib.suppress(OSError):
            while True:
                self.sessions.append(Session(self, self._listener.accept()[0]))
                self.sessions[-1].serve()
