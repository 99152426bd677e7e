"""A machine for the program to run on: its configuration, a home, and stand-ins on the PATH."""

import functools
import json
import shutil
import subprocess
import tempfile
from pathlib import Path

from . import namespace
from .certificates import Authority

EXAMPLES = Path(__file__).resolve().parents[2] / "examples"
SITES_FILE = Path("/etc/tallyhawk/sites.toml")
EMAIL_FILE = Path("/etc/tallyhawk/email.toml")
TRUST_STORE = Path("/etc/ssl/certs/ca-certificates.crt")

# As in examples/email.toml.
HOST, PORT, SENDER, PASSWORD = "mail.example.com", 587, "reports@example.com", "change me"


def _table(name, values):
    """JSON spells strings, numbers, booleans and arrays as TOML does. None leaves a key out."""
    lines = [f"{key.replace('_', '-')} = {json.dumps(value)}\n"
             for key, value in values.items() if value is not None]
    return f"[{json.dumps(name)}]\n" + "".join(lines)


def site_table(name="shop", **changes):
    return _table(name, dict(log_file="access.log", output="", append_date=False,
                             delete_after=False, email_addresses=["ann@example.com"]) | changes)


def email_table(name="smtp", **changes):
    return _table(name, dict(hostname=HOST, starttls_port=PORT, sender_address=SENDER,
                             sender_password=PASSWORD) | changes)


@functools.cache
def _set_up_once():
    namespace.enter()
    authority = Authority()
    TRUST_STORE.write_bytes(authority.pem)
    return authority


class Sandbox:
    """Starts out with the example configuration. `authority` is the only one trusted."""

    def __init__(self):
        self.authority = _set_up_once()
        self._directory = tempfile.TemporaryDirectory(prefix="tallyhawk-")
        self.root = Path(self._directory.name)
        self.home, self.bin = self.root / "home", self.root / "bin"
        self.home.mkdir()
        self.bin.mkdir()
        self.reports = self.home / ".tallyhawk/reports"
        self.log = self.home / ".tallyhawk/tallyhawk.log"
        self.environment = {"HOME": str(self.home), "PATH": f"{self.bin}:/usr/bin:/bin"}
        shutil.rmtree(SITES_FILE.parent)
        shutil.copytree(EXAMPLES, SITES_FILE.parent)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self._directory.cleanup()

    def stand_in(self, program, script):
        path = self.bin / program
        path.write_text(f"#!/bin/sh\n{script}\n")
        path.chmod(0o755)

    def run(self, *command, **options):
        """Runs in `root` and in `environment` alone, and collects the output as bytes."""
        defaults = dict(cwd=self.root, env=self.environment, timeout=120,
                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        return subprocess.run(command, check=False, **(defaults | options))
