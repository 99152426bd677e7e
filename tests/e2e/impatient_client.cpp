// The SMTP client with time limits short enough to test: mails its standard input to the sandbox's
// server, and prints the failure if there is one.

#include "mail/smtp_client.hpp"
#include "os/console.hpp"
#include "os/files.hpp"

int main() {
    using namespace tallyhawk;
    using namespace std::chrono_literals;
    try {
        const std::string message = readFile("/dev/stdin");
        const OpenSsl openSsl;
        TlsContext tls(openSsl);
        SmtpClient client("mail.example.com", 587,
                          {.connect = 500ms, .step = 1s, .acceptance = 2s});
        client.startTls(tls);
        client.logIn("user", "password");
        client.sendMail("from@example.com", {"to@example.com"}, message);
        client.close();
        return 0;
    } catch (const std::exception& failure) {
        printErrorLine(describe(failure));
        return 1;
    }
}
