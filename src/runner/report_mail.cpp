/*
 * Builds a message of two parts, a short text and the gzipped archive, and sends it by SMTP. The
 * archive is read and the message composed before the connection is opened, so the server never
 * waits on the disk. The session then goes in a fixed order: TLS, login, message, close.
 */
#include "runner/report_mail.hpp"

#include "mail/mime.hpp"
#include "mail/smtp_client.hpp"
#include "os/files.hpp"

namespace tallyhawk {
namespace {

Multipart composeMessage(const Site& site, const ReportFiles& files, const EmailSettings& email) {
    MimePart tarFile =
        makeAttachment(readFile(files.outputLocation), files.archiveFilename, "application/gzip");
    MimePart first{.headers = {{"content-type", "text/plain"}},
                   .body = "Please see attached SEO/GoAccess report."};

    Multipart multi;
    multi.headers = {addressHeader("bcc", site.emailAddresses),
                     {"from", email.senderAddress},
                     {"subject", "GoAccess/SEO Report for " + site.name}};
    multi.preamble = "I have no idea what goes here. a message that their client is not compat?";
    multi.parts.push_back(std::move(first));
    multi.parts.push_back(std::move(tarFile));
    return multi;
}

} // namespace

void mailReport(const Site& site, const ReportFiles& files, const EmailSettings& email,
                TlsContext& tls) {
    const Multipart multi = composeMessage(site, files, email);

    SmtpClient smtpConn(email.hostname, static_cast<std::uint16_t>(email.starttlsPort));
    // TLS must come before the login, or the password would cross the network in plain text.
    smtpConn.startTls(tls);
    smtpConn.logIn(email.senderAddress, email.senderPassword);
    // SMTP delivers to the addresses given here, not to those in the headers, so both come from
    // the same list.
    smtpConn.sendMail(email.senderAddress, site.emailAddresses, render(multi));
    smtpConn.close();
}

} // namespace tallyhawk
