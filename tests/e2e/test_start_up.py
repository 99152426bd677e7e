import os
import signal
import subprocess
import time
from pathlib import Path

from e2e.case import TALLYHAWK, Case
from harness.namespace import made_unusable
from harness.sandbox import SITES_FILE


class StartUp(Case):
    def test_a_run_without_sites_sets_up_its_home_and_ignores_arguments(self):
        SITES_FILE.write_text("title = 'no sites'\n[[not-a-site]]\n")
        self.assert_succeeded(self.box.run(TALLYHAWK, "--help", umask=0o002))
        self.assertEqual(self.box.reports.stat().st_mode & 0o777, 0o775)
        self.assertEqual(self.box.log.stat().st_mode & 0o777, 0o664)

    def test_the_log_is_appended_to_and_stamped_in_local_time(self):
        self.box.log.parent.mkdir()
        self.box.log.write_text("earlier\n")
        self.box.environment["TZ"] = "<+0545>-5:45"
        SITES_FILE.write_text("[")
        started = int(time.time())
        self.box.run(TALLYHAWK)
        moments = (time.gmtime(t + 345 * 60) for t in range(started - 1, int(time.time()) + 1))
        line = "ERROR %-m-%-d-%Y %-I:%M:%S %p: Unable to parse '/etc/tallyhawk/sites.toml'\n"
        self.assertIn(self.box.log.read_text(),
                      ["earlier\n" + time.strftime(line, moment) for moment in moments])

    def test_without_a_home_the_root_directory_serves(self):
        del self.box.environment["HOME"]
        self.assert_ended(self.run_tallyhawk(), 0)
        self.assertTrue(Path("/.tallyhawk/reports/shop-report.tar.gz").is_file())

    def test_a_home_that_cannot_be_used(self):
        for spoil, report in [
            (lambda home: home.rmdir(),
             "operating-system error: No such file or directory\nAdditional info: {}/.tallyhawk"),
            (lambda home: (home / ".tallyhawk").touch(),
             "input/output error: Failed to create '{}/.tallyhawk'"),
            (lambda home: (home / ".tallyhawk/tallyhawk.log").mkdir(parents=True),
             "input/output error: cannot open: {}/.tallyhawk/tallyhawk.log"),
        ]:
            with self.row(report):
                spoil(self.box.home)
                self.assert_failed(self.box.run(TALLYHAWK), report.format(self.box.home))

    def test_a_log_line_that_cannot_be_written_is_a_failure_of_its_own(self):
        self.box.log.parent.mkdir()
        self.box.log.symlink_to("/dev/full")
        SITES_FILE.write_text("[")
        self.assert_failed(self.box.run(TALLYHAWK), "input/output error: "
                           f"cannot write {self.box.log}: No space left on device")

    def test_a_standard_output_that_nobody_reads_does_not_cost_the_log_line(self):
        self.box.stand_in("goaccess", "echo why; exit 1")
        read_end, write_end = os.pipe()
        os.close(read_end)
        result = self.box.run(TALLYHAWK, stdout=write_end)
        os.close(write_end)
        self.assertEqual((result.returncode, self.box.log.read_text()), (1, "ERROR why\n\n"))

    def test_a_fatal_signal_leaves_one_line_and_ends_the_run(self):
        for name, notice in [("SIGINT", r"Interrupted by Ctrl-C\."), ("SIGSEGV", ".+"),
                             ("SIGABRT", ".+"), ("SIGFPE", ".+"), ("SIGILL", ".+")]:
            with self.row(name):
                SITES_FILE.unlink()
                os.mkfifo(SITES_FILE)  # holds the run still, just after start-up
                with subprocess.Popen(TALLYHAWK, env=self.box.environment, cwd=self.box.root,
                                      stderr=subprocess.PIPE, text=True) as run:
                    with SITES_FILE.open("w"):
                        run.send_signal(signal.Signals[name])
                        self.assertEqual(run.wait(30), -signal.Signals[name])
                    self.assertRegex(run.stderr.read(), rf"\A{name}: {notice}\n\Z")

    def test_without_openssl_nothing_is_done(self):
        directories = ["/usr/lib", "/usr/local/lib", *os.environ["TALLYHAWK_RPATH"].split()]
        libraries = [library for directory in directories
                     for pattern in ["libssl.so*", "*/libssl.so*"]
                     for library in Path(directory).glob(pattern)]
        with made_unusable(*libraries):
            result = self.box.run(TALLYHAWK)
        self.assert_ended(result, 1, stderr="could not load: libssl.so(.3|.1.1|.1.0.2|.1.0.1|.1.0.0"
                          "|.0.9.9|.0.9.8|.48|.47|.46|.45|.44|.43|.41|.39|.38|.10|)\n")
        self.assertEqual(list(self.box.home.iterdir()), [])

    def test_an_openssl_that_is_too_old_is_refused(self):
        (self.box.root / "libssl.so.3").symlink_to(os.environ["EMPTY_LIBRARY"])
        self.box.environment["LD_LIBRARY_PATH"] = str(self.box.root)
        self.assert_ended(self.box.run(TALLYHAWK), 1,
                          stderr="could not import: TLS_client_method\n")
