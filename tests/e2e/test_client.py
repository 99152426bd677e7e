"""What the program cannot be made to show: limits of minutes, and lines that begin with a dot."""

import os
import socket
import time

from e2e.case import Case
from harness.sandbox import PORT
from harness.scripted_server import ScriptedServer, fall_silent

CLIENT = os.environ["IMPATIENT_CLIENT"]
LARGER_THAN_ANY_BUFFER = bytes(32 << 20)


def endless(start, text, pause):
    def send(session):
        session.socket.sendall(start)
        while not session.server.stopping.wait(pause):
            session.socket.sendall(text)
    return send


class Client(Case):
    def send(self, text, **replacements):
        with ScriptedServer(self.tls, **replacements) as server:
            result = self.box.run(CLIENT, input=text, timeout=20)
        return result, server.sessions[0]

    def assert_timed_out(self, result, seconds, awaited):
        self.assert_ended(result, 1,
                          stderr=f"timeout: timed out after {seconds} s waiting for {awaited}\n")

    def test_a_limit_that_runs_out_says_what_was_awaited(self):
        def drip_a_tls_record(session):
            session.socket.recv(4096)
            endless(b"\x16\x03\x03\x30\x00", b"x", 0.05)(session)

        for step, action, seconds, awaited in [
            ("greeting", endless(b"220 ", b"x", 0.05), 1, "the server's greeting"),
            ("ehlo", endless(b"", b"250-more\r\n" * 10000, 0), 1, "the reply to EHLO"),
            ("handshake", drip_a_tls_record, 1, "the TLS handshake"),
            ("password", fall_silent, 1, "the reply to the password"),
            ("message", fall_silent, 2, "the reply to the message"),
        ]:
            with self.subTest(step):
                self.assert_timed_out(self.send(b"text", **{step: action})[0], seconds, awaited)

    def test_a_server_that_stops_reading(self):
        result, _ = self.send(LARGER_THAN_ANY_BUFFER, mid_message=fall_silent)
        self.assert_timed_out(result, 1, "the server to take more data")

    def test_a_slow_write_may_outlast_the_limit_while_it_makes_progress(self):
        def read_in_bursts(session):
            for _ in range(5):
                time.sleep(0.3)
                for _ in range(256):
                    session.socket.recv(16384)

        self.assert_ended(self.send(LARGER_THAN_ANY_BUFFER, mid_message=read_in_bursts)[0], 0)

    def test_a_connection_that_is_never_answered(self):
        # Once its queue is full, a listener ignores further attempts.
        address = ("127.0.0.1", PORT)
        with socket.create_server(address, backlog=0), socket.create_connection(address):
            result = self.box.run(CLIENT, input=b"", timeout=20)
        self.assert_timed_out(result, 0.5, "a connection to mail.example.com:587")

    def test_a_dot_that_begins_a_line_is_doubled(self):
        result, session = self.send(b".a\r\n.\r\nb.c\r\n..\r\n.")
        self.assert_ended(result, 0)
        self.assertEqual(session.data, b"..a\r\n..\r\nb.c\r\n...\r\n..\r\n.\r\n")
