"""Throw-away certificate authorities, and the server certificates that they issue."""

import datetime
import ipaddress
import ssl
import tempfile

from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec, rsa

PEM = serialization.Encoding.PEM
_NEW_KEY = {"EC": lambda: ec.generate_private_key(ec.SECP256R1()),
            "RSA": lambda: rsa.generate_private_key(65537, 2048)}


def _name(text):
    return x509.Name([x509.NameAttribute(x509.NameOID.COMMON_NAME, text)])


def _alternative_name(host):
    try:
        return x509.IPAddress(ipaddress.ip_address(host))
    except ValueError:
        return x509.DNSName(host)


class Authority:
    def __init__(self, name="Throw-away authority"):
        self._name = _name(name)
        self._key = _NEW_KEY["EC"]()
        self.pem = self._sign(self._name, self._key, x509.BasicConstraints(True, None))

    def server_context(self, *hosts, days_left=1, key_type="EC"):
        """What a server needs to prove that it is one of the hosts."""
        key = _NEW_KEY[key_type]()
        names = x509.SubjectAlternativeName([_alternative_name(host) for host in hosts])
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        with tempfile.NamedTemporaryFile(buffering=0) as file:
            file.write(self._sign(_name("Mail server"), key, names, days_left))
            file.write(key.private_bytes(PEM, serialization.PrivateFormat.PKCS8,
                                         serialization.NoEncryption()))
            context.load_cert_chain(file.name)
        return context

    def _sign(self, subject, key, extension, days_left=1):
        now = datetime.datetime.now(datetime.timezone.utc)
        return (x509.CertificateBuilder()
                .subject_name(subject)
                .issuer_name(self._name)
                .public_key(key.public_key())
                .serial_number(x509.random_serial_number())
                .not_valid_before(now - datetime.timedelta(days=7))
                .not_valid_after(now + datetime.timedelta(days=days_left))
                .add_extension(extension, critical=True)
                .sign(self._key, hashes.SHA256())
                .public_bytes(PEM))
