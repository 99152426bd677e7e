#pragma once

#include "mail/smtp_reply.hpp"
#include "net/tcp_socket.hpp"
#include "net/tls.hpp"
#include "os/error.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk {

struct SmtpError : Error {
    explicit SmtpError(std::string_view message) : Error("SMTP error", message) {}
};

/// The limits in minutes are those of RFC 5321, 4.5.3.2.
struct SmtpTimeLimits {
    /// For each of the server's addresses.
    std::chrono::milliseconds connect = std::chrono::seconds(30);
    /// For the handshake, for a whole reply, and for a write that makes no progress.
    std::chrono::milliseconds step = std::chrono::minutes(5);
    /// For the reply to the message itself.
    std::chrono::milliseconds acceptance = std::chrono::minutes(10);
};

/// One SMTP session, whose steps are called once each, in the order declared. A step that fails
/// throws, and the session is over.
class SmtpClient {
public:
    /// Connects and exchanges greetings.
    SmtpClient(std::string host, std::uint16_t port, SmtpTimeLimits limits = {});

    void startTls(TlsContext& context);
    void logIn(const std::string& user, const std::string& password);

    /// Returns only if the server has accepted the message for every recipient.
    void sendMail(const std::string& sender, const std::vector<std::string>& recipients,
                  std::string_view messageText);

    /// Says QUIT and hangs up without waiting for an answer. Nothing that the server does fails it.
    void close();

private:
    void greet();
    void dropClearText();
    void sendData(std::string_view text);

    void command(const std::string& line, std::string_view expectedCode);
    SmtpReply ask(const std::string& line, const std::string& name);
    void expect(std::string_view code, const SmtpReply& reply);

    void send(std::string_view bytes, std::chrono::milliseconds limit);
    SmtpReply readReply(const Deadline& deadline);

    std::string host_;
    SmtpTimeLimits limits_;
    TcpSocket socket_;
    std::optional<TlsStream> tls_;
    SmtpReplyReader replies_;
    bool connected_ = true;
    std::string password_; // once sent, to be kept out of error messages
};

} // namespace tallyhawk
