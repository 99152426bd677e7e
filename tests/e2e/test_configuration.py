import re

from e2e.case import Case
from harness.sandbox import EMAIL_FILE, PORT, SITES_FILE, email_table, site_table


class Configuration(Case):
    def logged(self):
        """The log's lines, less the level and the stamp that each must begin with."""
        return [re.fullmatch(r"ERROR \d+-\d+-\d{4} \d+:\d\d:\d\d [AP]M: (.*)", line)[1]
                for line in self.box.log.read_text().splitlines()]

    def test_a_syntax_error_in_the_sites_file_comes_before_the_email_file(self):
        SITES_FILE.write_text("[=]")
        EMAIL_FILE.unlink()
        self.assert_ended(self.run_tallyhawk(), 1, "Error: unable to parse toml sites config file\n")
        self.assertEqual(self.logged(), ["Unable to parse '/etc/tallyhawk/sites.toml'"])

    def test_a_syntax_error_in_the_email_file_comes_before_missing_keys(self):
        SITES_FILE.write_text("[shop]")
        EMAIL_FILE.write_text('[smtp]\nsender-password = "never shown')
        self.assert_ended(self.run_tallyhawk(), 1, "Error: unable to parse toml email config file\n")
        self.assertEqual(self.logged(), ["Unable to parse '/etc/tallyhawk/email.toml'"])

    def test_a_file_that_cannot_be_opened(self):
        for file in [SITES_FILE, EMAIL_FILE]:
            with self.row(file):
                file.unlink()
                self.assert_failed(self.run_tallyhawk(), f"input/output error: cannot open: {file}")
                file.mkdir()
                self.assert_failed(self.run_tallyhawk(), f"input/output error: cannot open: {file}")

    def test_every_missing_key_is_logged_and_no_site_gets_a_turn(self):
        bare_email = [(key, "z", "email") for key in
                      ["hostname", "starttls-port", "sender-address", "sender-password"]]
        bare_site = [(key, "a.b", "sites") for key in
                     ["log-file", "output", "append-date", "delete-after", "email-addresses"]]
        for email, sites, missing in [
            ("[z.nested]\nhostname = 'x'\n" + email_table(), site_table(), bare_email),
            (email_table(), site_table() + "['a.b']\nLog-File = 'x'", bare_site),
            ("[z]", site_table("z", output=None) + "['a.b']",
             bare_email + [("output", "z", "sites")] + bare_site),
        ]:
            with self.row(email, sites):
                EMAIL_FILE.write_text(email)
                SITES_FILE.write_text(sites)
                self.assert_ended(self.run_tallyhawk(), 1, "Errors in toml config file. "
                                  "Please see '~/.tallyhawk/tallyhawk.log'\n")
                self.assertEqual(self.logged(), [
                    f"unable to parse '{key}' key from table: {table} in {file}.toml."
                    for key, table, file in missing])
                self.assertEqual(self.report_files(), [])

    def test_values_of_the_wrong_type_read_as_empty(self):
        SITES_FILE.write_text(site_table(log_file=7, append_date="true", delete_after=1,
                                         email_addresses="ann@example.com"))
        EMAIL_FILE.write_text(email_table("first") + email_table(sender_password=1234))
        self.assert_succeeded(self.run_tallyhawk())
        self.assertEqual((self.box.reports / "shop-report.html").read_text(),
                         "<html>report on </html>\n")
        self.assertEqual(self.sessions[0].lines[-4:],
                         ["", "MAIL FROM:<reports@example.com>", "DATA", "QUIT"])

    def test_the_last_settings_table_wins_and_its_port_is_cut_to_16_bits(self):
        EMAIL_FILE.write_text(email_table("z", hostname="nowhere.example.com", starttls_port=1) +
                              email_table("a", starttls_port=PORT - 65536))
        self.assert_succeeded(self.run_tallyhawk())
        self.assertEqual(len(self.sessions), 1)

    def test_the_deepest_nesting_that_is_accepted_does_not_exhaust_the_stack(self):
        key = ".".join("k" * 32)
        value = f"{{{key} = " * 254 + "1" + "}" * 254
        SITES_FILE.write_text(site_table() + f"unused = [{value}]")
        self.assert_succeeded(self.run_tallyhawk())
