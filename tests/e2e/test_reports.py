import os
import signal
import tarfile

from e2e.case import TALLYHAWK, Case
from harness import traffic
from harness.namespace import made_unusable
from harness.sandbox import SITES_FILE, site_table

GEOIP_OPTION = "--geoip-database=/var/www/goaccess-geolite2-city.mmdb"


class Reports(Case):
    def record_arguments(self):
        record = f"printf '%s\\0' \"${{0##*/}}\" \"$@\" >>{self.box.root}/arguments"
        self.box.stand_in("goaccess", record + '; echo "</html>" >"$3"')
        self.box.stand_in("tar", record + '; exec /bin/tar "$@"')

    def test_both_children_get_their_arguments_unchanged_and_never_as_options(self):
        nasty = "~ a'b\"c $(touch x) `touch x`; * $HOME"
        for home, name, log, path, log_argument, member in [
            ("h", "shop", "", "h", "", []),
            (nasty, nasty, nasty + "\\\n", nasty, nasty + "\\\n", []),
            ("-h", "-Tlist", "-V", "./-h", "./-V", ["--"]),
            (r"h\t", r"-\057etc\057passwd\000", "log", r"h\t", "log", ["--no-unquote", "--"]),
            ("h", "", "-", "h", "./-", ["--"]),
        ]:
            with self.row(home, name, log):
                self.record_arguments()
                (self.box.root / home).mkdir()
                self.box.environment["HOME"] = home
                SITES_FILE.write_text(site_table(name, log_file=log))
                self.assert_ended(self.run_tallyhawk(), 0)

                reports = f"{path}/.tallyhawk/reports"
                archive = f"{reports}/{name}-report.tar.gz"
                self.assertEqual((self.box.root / "arguments").read_text().split("\0")[:-1], [
                    "goaccess", log_argument, "-o", f"{reports}/{name}-report.html", GEOIP_OPTION,
                    "tar", "-zcf", archive, "-C", reports, *member, f"{name}-report.html"])
                with tarfile.open(self.box.root / archive) as packed:
                    self.assertEqual(packed.getnames(), [f"{name}-report.html"])

    def test_a_failed_child_stops_the_run_with_its_output(self):
        for program, script, status, output in [
            ("goaccess", r"printf 'a\n'; printf 'b\r\n' >&2; exit 1", 1, "a\nb\n"),
            ("goaccess", "exit 127", 127, ""),
            ("tar", "echo full; exit 2", 2, "full\n"),
            ("tar", "kill -INT $$", 130, ""),
        ]:
            with self.row(program, script):
                SITES_FILE.write_text(site_table(delete_after=True) + site_table("later"))
                self.box.reports.mkdir(parents=True)
                leftovers = ["shop-report.html", "shop-report.tar.gz"]
                for name in leftovers:
                    (self.box.reports / name).write_text("from the previous run")
                self.box.stand_in(program, script)

                self.assert_ended(self.run_tallyhawk(), 1, output + "\n", "tallyhawk: site 'shop': "
                                  f"child failure: {program} ended with status {status}\n")
                self.assertEqual(self.box.log.read_bytes().decode(), f"ERROR {output}\n")
                self.assertEqual((self.sessions, self.report_files()), ([], leftovers))

    def test_only_a_new_and_whole_report_is_mailed(self):
        def real(setting):
            return f'echo "{setting}" >>~/.goaccessrc; exec /usr/bin/goaccess "$@"'

        stale, cut_off = "no new report", "an incomplete report"
        old, future = 1_000_000_000, 4_000_000_000  # never now, so no row needs the clock to tick
        rewrite = 'printf "new</html>" >"$3"'  # as long as the old report
        for script, old_time, complaint in [
            (real(""), old, None),
            (real("output $PWD/elsewhere.json"), old, None),
            (real("output $PWD/elsewhere.html"), old, stale),
            (real("process-and-exit true"), future, stale),
            (rewrite, future, None),
            (rewrite + f'; touch -d @{old}.001 "$3"', old, None),
            (r'printf "</html>%8188s\t\r\n" "" >"$3"', old, None),
            ('truncate -s 1T "$3"; echo "</html>" >>"$3"', old, None),  # too large to read whole
            ('printf "</html> and <html" >"$3"', old, cut_off),
            (': >"$3"', old, cut_off),
            ('chmod 600 "$3"', old, stale),
            ('rm "$3"', old, stale),
            ('ln -sf "$PWD/target" "$3"; ' + rewrite, old, stale),
        ]:
            with self.row(script):
                SITES_FILE.write_text(site_table(delete_after=True))
                traffic.set_up_goaccess(self.box)
                traffic.write_access_log(self.box.root / "access.log", 0)
                self.box.reports.mkdir(parents=True)
                report = self.box.reports / "shop-report.html"
                archive = self.box.reports / "shop-report.tar.gz"
                report.write_text("old</html>")
                os.utime(report, (old_time, old_time))
                archive.write_bytes(b"old archive")
                self.box.stand_in("goaccess", script)
                self.box.stand_in("tar", 'printf archive >"$2"')

                result = self.run_tallyhawk()
                if complaint:
                    self.assert_failed(result, "site 'shop': child failure: "
                                       f"goaccess left {complaint}: {report}")
                    self.assertEqual((self.sessions, archive.read_bytes()), ([], b"old archive"))
                else:
                    self.assert_succeeded(result)
                    self.assertEqual(len(self.sessions), 1)

    def test_unsafe_values_are_refused_before_any_child_runs(self):
        for site, report in [
            (site_table("../../x"), "site '../../x': invalid value: "
             "a site's name must not lead out of the reports directory"),
            (site_table("a\r\nto: eve"), r"site 'a\x0d\x0ato: eve': invalid value: "
             "a site's name must not contain a line break or a NUL"),
            (site_table(log_file="a\0b"), "site 'shop': invalid value: a command line must not "
             r"contain a NUL: goaccess 'a\x00b' -o '{}/shop-report.html' " + GEOIP_OPTION),
        ]:
            with self.row(site):
                self.record_arguments()
                SITES_FILE.write_text(site)
                self.assert_failed(self.run_tallyhawk(), report.format(self.box.reports))
                self.assertFalse((self.box.root / "arguments").exists())

    def test_children_inherit_no_descriptor_and_an_ignored_sigpipe(self):
        self.box.stand_in("goaccess", 'ls -l /proc/self/fd >"$3"; '
                          'grep SigIgn /proc/$$/status >>"$3"; echo "</html>" >>"$3"')
        SITES_FILE.write_text(site_table("first") + site_table("second"))
        self.assert_succeeded(self.run_tallyhawk())
        inherited = (self.box.reports / "second-report.html").read_text()
        self.assertRegex(inherited, " 0 -> pipe:")
        self.assertNotRegex(inherited, r"tallyhawk\.log|\.toml|\.tar\.gz|socket:")
        self.assertTrue(int(inherited.split()[-2], 16) & 1 << signal.SIGPIPE - 1)

    def test_a_status_is_seen_even_if_the_parent_ignored_sigchld(self):
        self.box.stand_in("goaccess", "exit 3")
        result = self.box.run("env", "--ignore-signal=CHLD", TALLYHAWK)
        self.assertIn(b"goaccess ended with status 3", result.stderr)

    def test_a_shell_that_cannot_be_run(self):
        with made_unusable("/bin/sh"):
            result = self.run_tallyhawk()
        self.assert_failed(result, "site 'shop': operating-system error: Permission denied\n"
                           "Additional info: Could not find command: '/bin/sh'. "
                           "OS error: Permission denied")

    def test_an_archive_that_was_never_written(self):
        self.box.stand_in("tar", "")
        self.assert_failed(self.run_tallyhawk(), "site 'shop': input/output error: "
                           f"cannot open: {self.box.reports}/shop-report.tar.gz")
        self.assertEqual(self.sessions, [])

    def test_a_file_that_is_already_gone_counts_as_removed(self):
        SITES_FILE.write_text(site_table(delete_after=True))
        self.box.stand_in("tar", 'exec /bin/tar --remove-files "$@"')
        self.assert_succeeded(self.run_tallyhawk())
        self.assertEqual(self.report_files(), [])

    def test_a_report_that_cannot_be_removed_keeps_its_archive_and_stops_the_run(self):
        SITES_FILE.write_text(site_table(delete_after=True) + site_table("later"))
        self.box.stand_in("tar", '/bin/tar --remove-files "$@" && mkdir "$4/$5"')
        self.assert_failed(self.run_tallyhawk(), "site 'shop': operating-system error: Is a "
                           f"directory\nAdditional info: {self.box.reports}/shop-report.html")
        self.assertEqual(self.report_files(), ["shop-report.html", "shop-report.tar.gz"])
        self.assertEqual(len(self.sessions), 1)
