"""aiosmtpd as a submission server: STARTTLS and a login are required."""

import email
import email.policy
import io
import logging
import tarfile
from dataclasses import dataclass

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

from .sandbox import PASSWORD, PORT, SENDER

logging.getLogger("mail.log").setLevel(logging.ERROR)


@dataclass
class Mail:
    sender: str
    recipients: list
    text: bytes

    @property
    def message(self):
        return email.message_from_bytes(self.text, policy=email.policy.default)

    @property
    def attachment(self):
        (attachment,) = self.message.iter_attachments()
        return attachment

    def unpack_report(self):
        """The name and the bytes of the attached archive's only member."""
        with tarfile.open(fileobj=io.BytesIO(self.attachment.get_content())) as archive:
            (name,) = archive.getnames()
            return name, archive.extractfile(name).read()


def _authenticate(_server, _session, _envelope, _mechanism, given):
    known = (given.login, given.password) == (SENDER.encode(), PASSWORD.encode())
    return AuthResult(success=known, handled=False)


class RealServer:
    """Collects what it accepts in `mails`."""

    def __init__(self, tls):
        self.mails = []
        self._controller = Controller(self, hostname="127.0.0.1", port=PORT, tls_context=tls,
                                      require_starttls=True, auth_required=True,
                                      authenticator=_authenticate)

    def __enter__(self):
        self._controller.start()
        return self

    def __exit__(self, *_):
        self._controller.stop()

    async def handle_DATA(self, _server, _session, envelope):
        self.mails.append(Mail(envelope.mail_from, envelope.rcpt_tos, envelope.original_content))
        return "250 OK"
