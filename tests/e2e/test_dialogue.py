"""The SMTP exchange byte for byte, and what happens when the server does not play along."""

import re
import time

from e2e.case import Case
from harness.sandbox import EMAIL_FILE, SITES_FILE, email_table, site_table
from harness.scripted_server import WELL_BEHAVED, close, fall_silent, reset

EHLO, HELO = "EHLO mail.example.com", "HELO mail.example.com"
USER, PASSWORD = "cmVwb3J0c0BleGFtcGxlLmNvbQ==", "Y2hhbmdlIG1l"
DIALOGUE = [EHLO, "STARTTLS", EHLO, "AUTH LOGIN", USER, PASSWORD,
            "MAIL FROM:<reports@example.com>", "RCPT TO:<ann@example.com>", "DATA", "QUIT"]

# Each step that can be refused, the code that it needs, and how many lines have led up to it.
CHECKED_STEPS = [("greeting", 220, 0), ("starttls", 220, 2), ("auth", 334, 4), ("user", 334, 5),
                 ("password", 235, 6), ("mail", 250, 7), ("rcpt", 250, 8), ("data", 354, 9),
                 ("message", 250, 9)]

MESSAGE = """\
bcc: ann@example.com, Bob <bob@example.com>, ann@example.com
from: reports@example.com
subject: GoAccess/SEO Report for shop
content-type: multipart/mixed; boundary="{0}"; charset=UTF-8

I have no idea what goes here. a message that their client is not compat?
--{0}
content-type: text/plain

Please see attached SEO/GoAccess report.
--{0}
content-disposition: attachment; filename="shop-report.tar.gz"
content-type: application/gzip; name="shop-report.tar.gz"
content-transfer-encoding: BASE64

YXJjaGl2ZQ==
--{0}--

.
""".replace("\n", "\r\n")


class Dialogue(Case):
    def setUp(self):
        super().setUp()
        SITES_FILE.write_text(site_table(delete_after=True))

    def assert_undelivered(self, result, report):
        self.assert_failed(result, f"site 'shop': {report}")
        self.assertEqual(self.report_files(), ["shop-report.html", "shop-report.tar.gz"])

    def assert_refused(self, result, code, reply):
        self.assert_undelivered(result, f"SMTP error: Expected {code} reply, got: {reply}")

    def test_the_exchange_and_the_message(self):
        recipients = ["ann@example.com", "Bob <bob@example.com>", "ann@example.com"]
        SITES_FILE.write_text(site_table(email_addresses=recipients))
        self.box.stand_in("tar", 'printf archive >"$2"')
        self.assert_succeeded(self.run_tallyhawk())

        (session,) = self.sessions
        self.assertEqual(session.lines,
                         DIALOGUE[:7] + [f"RCPT TO:<{to}>" for to in recipients] + DIALOGUE[8:])
        boundary = re.search(r'boundary="([1-9]\d{3,18})"', session.data.decode())[1]
        self.assertEqual(session.data.decode(), MESSAGE.format(boundary))

    def test_oddities_that_do_not_prevent_delivery(self):
        def late_line_feed(session):
            session.socket.sendall(b"220 go ahead\r")
            time.sleep(0.1)
            session.socket.sendall(b"\n")

        def accept_and_reset(session):
            session.socket.sendall(b"250 queued\r\n")
            reset(session)

        for replacements, lines in [
            (dict(greeting=b"220-two\n220 lines\n", mail=b"2501\r\n"), DIALOGUE),
            (dict(ehlo=b"502 what?\r\n", secure_ehlo=b"250\r\n"),
             [EHLO, HELO, "STARTTLS", EHLO, HELO] + DIALOGUE[3:]),
            (dict(starttls=b"220 go ahead\r\n554 slipped in by a third party\r\n"), DIALOGUE),
            (dict(starttls=late_line_feed), DIALOGUE),
            (dict(starttls=b"220 go ahead\r"), DIALOGUE),
            (dict(quit=fall_silent), DIALOGUE),
            (dict(message=accept_and_reset), DIALOGUE[:-1]),
        ]:
            with self.row(replacements):
                self.assert_succeeded(self.run_tallyhawk(**replacements))
                self.assertEqual((self.sessions[0].lines, self.report_files()), (lines, []))

    def test_a_refusal_at_any_step(self):
        for step, code, sent in CHECKED_STEPS:
            with self.row(step):
                result = self.run_tallyhawk(**{step: b"554-no\0\r\n554 really\r\n"})
                self.assert_refused(result, code, "554-no\0")
                self.assertEqual(self.sessions[0].lines, DIALOGUE[:sent] + ["QUIT"])

    def test_other_refusals(self):
        for replacements, code, reply in [
            (dict(ehlo=b"502 what?\r\n", helo=b"550 go away\r\n"), 250, "550 go away"),
            (dict(rcpt=b"251 will forward\r\n"), 250, "251 will forward"),
            (dict(password=f"500 {PASSWORD} is 'change me'\r\n".encode()), 235, "500 *** is '***'"),
            (dict(mail=f"500 {PASSWORD}?\r\n".encode()), 250, "500 ***?"),
        ]:
            with self.row(replacements):
                self.assert_refused(self.run_tallyhawk(**replacements), code, reply)

    def test_a_connection_lost_at_any_step(self):
        steps = [(step, code) for step, code, _ in CHECKED_STEPS]
        for hang_up in [close, reset]:
            for step, code in steps + [("ehlo", 250), ("secure_ehlo", 250)]:
                with self.row(hang_up, step):
                    self.assert_refused(self.run_tallyhawk(**{step: hang_up}), code, "")
            with self.row(hang_up, "handshake"):
                self.assert_undelivered(self.run_tallyhawk(handshake=hang_up), "TLS error: "
                                        "the server closed the connection during the handshake")

    def test_a_connection_lost_in_the_middle_of_a_large_message(self):
        for replacements in [dict(mid_message=close), dict(mid_message=reset),
                             dict(mid_message=reset, data=b"354 go ahead\r\n250 too early\r\n")]:
            with self.row(replacements):
                self.box.stand_in("tar", 'truncate -s 32M "$2"')
                self.assert_refused(self.run_tallyhawk(**replacements), 250, "")

    def test_an_address_with_a_line_break_is_never_sent(self):
        for file, text in [
            (SITES_FILE, site_table(email_addresses=["ann@example.com", "a>\nRCPT TO:<eve"])),
            (EMAIL_FILE, email_table(sender_address="a\rb")),
        ]:
            with self.row(text):
                file.write_text(text)
                self.assert_undelivered(self.run_tallyhawk(), "invalid value: the sender and "
                                        "recipient addresses must not contain line breaks")
                self.assertEqual(self.sessions[0].lines[-1], PASSWORD)

    def test_the_first_failure_ends_the_run(self):
        SITES_FILE.write_text("".join(site_table(name, delete_after=True)
                                      for name in ["zoo", "shop", "later"]))
        replies = [WELL_BEHAVED["message"], b"552 too big\r\n"]
        result = self.run_tallyhawk(message=lambda session: session.socket.sendall(replies.pop(0)))
        self.assert_refused(result, 250, "552 too big")
        self.assertEqual(len(self.sessions), 2)
        self.assertIn(b"Report for zoo\r\n", self.sessions[0].data)
