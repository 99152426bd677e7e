#include "mail/smtp_client.hpp"

#include "mail/base64.hpp"

#include <algorithm>

namespace tallyhawk {
namespace {

/// For the waits whose outcome the session can do without.
constexpr std::chrono::seconds briefly(1);

bool holdsLineBreak(const std::string& address) {
    return address.find_first_of("\r\n") != std::string::npos;
}

/// A server may quote what it was sent, and its refusal ends up in the error report.
std::string withoutPassword(std::string line, const std::string& password) {
    constexpr std::size_t tooLongForChance = 6;
    constexpr std::string_view stars = "***";
    for (const std::string& secret : {base64(password), password}) {
        std::size_t at = 0;
        while (secret.size() >= tooLongForChance &&
               (at = line.find(secret, at)) != std::string::npos) {
            line.replace(at, secret.size(), stars);
        }
    }
    return line;
}

} // namespace

SmtpClient::SmtpClient(std::string host, std::uint16_t port, SmtpTimeLimits limits)
    : host_(std::move(host)), limits_(limits), socket_(host_, port, limits.connect) {
    expect("220", readReply({limits_.step, "the server's greeting"}));
    greet();
}

void SmtpClient::startTls(TlsContext& context) {
    command("STARTTLS", "220");
    dropClearText();
    tls_.emplace(context, socket_, host_, Deadline(limits_.step, "the TLS handshake"));
    greet();
}

void SmtpClient::logIn(const std::string& user, const std::string& password) {
    command("AUTH LOGIN", "334");
    expect("334", ask(base64(user), "the user name"));
    password_ = password;
    expect("235", ask(base64(password), "the password"));
}

void SmtpClient::sendMail(const std::string& sender, const std::vector<std::string>& recipients,
                          std::string_view messageText) {
    if (std::ranges::any_of(recipients, holdsLineBreak) || holdsLineBreak(sender)) {
        throw ValueError("the sender and recipient addresses must not contain line breaks");
    }
    command("MAIL FROM:<" + sender + ">", "250");
    for (const std::string& recipient : recipients) {
        command("RCPT TO:<" + recipient + ">", "250");
    }
    command("DATA", "354");
    sendData(messageText);
    expect("250", readReply({limits_.acceptance, "the reply to the message"}));
}

void SmtpClient::close() {
    try {
        send("QUIT\r\n", briefly);
        if (tls_) {
            tls_->close({briefly, "the server to take the close notification"});
        }
    } catch (const Error&) {
        // The mail's fate is settled by now, and a failed farewell must not hide it.
    }
    socket_.close();
}

/// RFC 5321, 3.2: a server that does not know EHLO may still know HELO.
void SmtpClient::greet() {
    if (!ask("EHLO " + host_, "EHLO").acceptsEhlo) {
        command("HELO " + host_, "250");
    }
}

/// RFC 3207, 4.2: nothing received before the handshake may be trusted after it.
void SmtpClient::dropClearText() {
    try {
        if (replies_.awaitsLineFeed()) {
            socket_.read({briefly, "the end of the reply to STARTTLS"});
        }
    } catch (const TimeoutError&) {
        // The server ends its lines with a lone CR, so no LF will disturb the handshake.
    }
    replies_ = {};
}

/// RFC 5321, 4.5.2: a dot that begins a line is doubled, and a dot alone ends the data.
void SmtpClient::sendData(std::string_view text) {
    while (!text.empty()) {
        if (text.starts_with('.')) {
            send(".", limits_.step);
        }
        const std::size_t nextDot = text.find("\n.");
        const std::size_t length = nextDot == std::string_view::npos ? text.size() : nextDot + 1;
        send(text.substr(0, length), limits_.step);
        text.remove_prefix(length);
    }
    send("\r\n.\r\n", limits_.step);
}

void SmtpClient::command(const std::string& line, std::string_view expectedCode) {
    expect(expectedCode, ask(line, line));
}

/// A timeout calls the line by `name`, which keeps the credentials out of the report.
SmtpReply SmtpClient::ask(const std::string& line, const std::string& name) {
    send(line + "\r\n", limits_.step);
    return readReply({limits_.step, "the reply to " + name});
}

void SmtpClient::expect(std::string_view code, const SmtpReply& reply) {
    if (!reply.firstLine.starts_with(code)) {
        close();
        throw SmtpError("Expected " + std::string(code) +
                        " reply, got: " + withoutPassword(reply.firstLine, password_));
    }
}

void SmtpClient::send(std::string_view bytes, std::chrono::milliseconds limit) {
    if (connected_) {
        const Deadline deadline(limit, "the server to take more data");
        connected_ = tls_ ? tls_->write(bytes, deadline) : socket_.write(bytes, deadline);
    }
}

SmtpReply SmtpClient::readReply(const Deadline& deadline) {
    // Whatever a server said before it hung up, it was no answer to text that never reached it.
    if (!connected_) {
        return {};
    }
    return replies_.read([&] { return tls_ ? tls_->read(deadline) : socket_.read(deadline); });
}

} // namespace tallyhawk
