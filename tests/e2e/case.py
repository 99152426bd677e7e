"""What the end-to-end tests share. CTest names the binaries in the environment."""

import contextlib
import os
import unittest

from harness.sandbox import HOST, SITES_FILE, Sandbox, site_table
from harness.scripted_server import ScriptedServer

TALLYHAWK = os.environ["TALLYHAWK"]


class Case(unittest.TestCase):
    """Each test starts with one site, "shop", a stand-in for GoAccess and the real tar."""

    maxDiff = None

    def setUp(self):
        self.box = self.enterContext(Sandbox())
        self.box.stand_in("goaccess", 'echo "<html>report on $1</html>" >"$3"')
        self.tls = self.box.authority.server_context(HOST)
        SITES_FILE.write_text(site_table())

    @contextlib.contextmanager
    def row(self, *label):
        """One row of a table of cases, in a sandbox of its own."""
        with self.subTest(label):
            self.setUp()
            yield

    def run_tallyhawk(self, tls=None, **replacements):
        """Runs against the scripted server, and leaves what that saw in `self.sessions`."""
        with ScriptedServer(tls or self.tls, **replacements) as server:
            result = self.box.run(TALLYHAWK)
        self.sessions = server.sessions
        return result

    def report_files(self):
        return sorted(path.name for path in self.box.reports.iterdir())

    def assert_ended(self, result, status, stdout="", stderr=""):
        self.assertEqual((result.returncode, result.stdout.decode(), result.stderr.decode()),
                         (status, stdout, stderr))

    def assert_succeeded(self, result):
        self.assert_ended(result, 0)
        self.assertEqual(self.box.log.read_text(), "")

    def assert_failed(self, result, report):
        """The run ended with this error report, and wrote nothing anywhere else."""
        self.assert_ended(result, 1, stderr=f"tallyhawk: {report}\n")
        if self.box.log.is_file():
            self.assertEqual(self.box.log.read_text(), "")
