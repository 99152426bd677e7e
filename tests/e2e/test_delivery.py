"""Against a mail server and a MIME parser that are not ours."""

import random
import ssl

from e2e.case import TALLYHAWK, Case
from harness import traffic
from harness.certificates import Authority
from harness.real_server import RealServer
from harness.sandbox import EMAIL_FILE, HOST, SENDER, SITES_FILE, Sandbox, email_table, site_table


class Delivery(Case):
    def deliver(self):
        with RealServer(self.tls) as server:
            return self.box.run(TALLYHAWK), server.mails

    def test_the_example_configuration_with_the_real_goaccess_and_tar(self):
        self.box = self.enterContext(Sandbox())
        traffic.set_up_goaccess(self.box)
        traffic.write_access_log("/var/log/nginx/shop.access.log", 300)
        traffic.write_access_log("/var/log/nginx/blog.access.log", 200)
        result, (shop, blog) = self.deliver()
        self.assert_succeeded(result)

        for mail, site, recipients, stem, requests in [
            (shop, "shop", ["owner@example.com", "marketing@example.com"],
             r"shop-report-\d+-\d+-\d{4}-\d+-\d\d-\d\d-[AP]M", 300),
            (blog, "blog.example.com", ["editor@example.com"], r"blog\.example\.com-report", 200),
        ]:
            self.assertEqual((mail.sender, mail.recipients, mail.message["subject"]),
                             (SENDER, recipients, f"GoAccess/SEO Report for {site}"))
            self.assertRegex(mail.attachment.get_filename(), rf"^{stem}\.tar\.gz$")
            member, html = mail.unpack_report()
            self.assertRegex(member, rf"^{stem}\.html$")
            self.assertIn(f'"total_requests": {requests},', html.decode())
            self.assertIn("Hawkland", html.decode())

        kept = shop.attachment.get_filename()
        self.assertEqual(self.report_files(), [kept.replace(".tar.gz", ".html"), kept])
        self.assertEqual((self.box.reports / kept).read_bytes(), shop.attachment.get_content())

    def test_a_large_archive_an_awkward_name_and_many_recipients_arrive_intact(self):
        name = 'caf\u00e9 "a\\z"'
        recipients = [f"reader{number}@example.com" for number in range(80)]
        content = random.randbytes(3 << 20) + b"\r\n.\r\n"
        (self.box.root / "prepared").write_bytes(content)
        self.box.stand_in("tar", 'cp prepared "$2"')
        SITES_FILE.write_text(site_table(name, email_addresses=recipients))
        result, (mail,) = self.deliver()

        self.assert_succeeded(result)
        self.assertEqual(mail.recipients, recipients)
        self.assertEqual([to.addr_spec for to in mail.message["bcc"].addresses], recipients)
        self.assertEqual(mail.attachment.get_filename(), f"{name}-report.tar.gz")
        self.assertTrue(mail.attachment.get_content() == content)

    def test_a_wrong_password(self):
        EMAIL_FILE.write_text(email_table(sender_password="a guess"))
        result, mails = self.deliver()
        self.assert_failed(result, "site 'shop': SMTP error: Expected 235 reply, got: "
                           "535 5.7.8 Authentication credentials invalid")
        self.assertEqual(mails, [])

    def test_servers_that_are_reached_and_trusted(self):
        for host, certified, key_type, version in [
            (HOST, "*.example.com", "EC", ssl.TLSVersion.TLSv1_2),
            (HOST, HOST, "RSA", ssl.TLSVersion.TLSv1_2),
            ("127.0.0.1", "127.0.0.1", "EC", ssl.TLSVersion.TLSv1_3),
            ("two.example.com", "two.example.com", "EC", ssl.TLSVersion.TLSv1_3),
        ]:
            with self.row(host, key_type):
                self.tls = self.box.authority.server_context(certified, key_type=key_type)
                self.tls.minimum_version = self.tls.maximum_version = version
                names = []
                self.tls.sni_callback = lambda _socket, name, _context: names.append(name)
                EMAIL_FILE.write_text(email_table(hostname=host))
                result, mails = self.deliver()
                self.assert_succeeded(result)
                self.assertEqual((len(mails), set(names)), (1, {None}))

    def test_servers_that_are_not_trusted_never_see_a_login(self):
        trusted = self.box.authority
        weak = trusted.server_context(HOST)
        weak.maximum_version = ssl.TLSVersion.TLSv1_2
        weak.set_ciphers("ECDHE-ECDSA-AES128-SHA")
        unverified = "certificate verify failed: "
        for host, tls, reason in [
            (HOST, trusted.server_context(HOST, days_left=-1),
             unverified + "certificate has expired"),
            (HOST, trusted.server_context("other.example.com"), unverified + "hostname mismatch"),
            ("127.0.0.1", trusted.server_context(HOST), unverified + "IP address mismatch"),
            (HOST, Authority("Stranger").server_context(HOST),
             unverified + "unable to get local issuer certificate"),
            (HOST, weak, "handshake failure"),
        ]:
            with self.row(reason):
                EMAIL_FILE.write_text(email_table(hostname=host))
                result = self.run_tallyhawk(tls)
                self.assertEqual(result.returncode, 1)
                self.assertRegex(result.stderr.decode(),
                                 rf"\Atallyhawk: site 'shop': TLS error: .*{reason}\n\Z")
                self.assertEqual(self.sessions[0].lines, [f"EHLO {host}", "STARTTLS"])

    def test_servers_that_cannot_be_reached(self):
        for settings, report in [
            (dict(hostname=""), "network error: cannot resolve '': .+"),
            (dict(hostname="::1"), "network error: cannot resolve '::1': .+"),
            (dict(hostname=HOST + "\0x"), "invalid value: a host name must not contain a NUL: .+"),
            (dict(starttls_port="587"),
             f"network error: cannot connect to {HOST}:0: Connection refused"),
        ]:
            with self.row(settings):
                EMAIL_FILE.write_text(email_table(**settings))
                result = self.run_tallyhawk()
                self.assertEqual((result.returncode, self.sessions), (1, []))
                self.assertRegex(result.stderr.decode(), rf"\Atallyhawk: site 'shop': {report}\n\Z")
