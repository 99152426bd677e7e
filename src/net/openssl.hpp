#pragma once

#include <memory>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <stdexcept>
#include <string>

namespace tallyhawk {

/// A library or one of its functions is missing. The message is the whole report.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// libssl or libcrypto, in the most preferred version that the system has.
class OpenSslLibrary {
public:
    explicit OpenSslLibrary(const std::string& name);

    /// Null if the library lacks the function.
    void* find(const char* function) const;
    void* require(const char* function) const;

private:
    std::unique_ptr<void, int (*)(void*)> handle_;
};

/// The functions of OpenSSL 1.1.0 or later that we use. They are loaded, not linked, so that one
/// binary works with whichever version a system has. Construction throws a LoadError.
class OpenSsl {
    OpenSslLibrary libssl_{"libssl"};
    OpenSslLibrary libcrypto_{"libcrypto"};

public:
// NOLINTBEGIN(bugprone-macro-parentheses): the macro declares `name`
#define IMPORT(from, name) decltype(&::name) name = reinterpret_cast<decltype(name)>(from(#name))
    IMPORT(libssl_.require, TLS_client_method);
    IMPORT(libssl_.require, SSL_CTX_new);
    IMPORT(libssl_.require, SSL_CTX_free);
    IMPORT(libssl_.require, SSL_CTX_ctrl);
    IMPORT(libssl_.require, SSL_CTX_set_cipher_list);
    IMPORT(libssl_.find, SSL_CTX_set_ciphersuites); // came with TLS 1.3, in 1.1.1
    IMPORT(libssl_.require, SSL_CTX_set_default_verify_paths);
    IMPORT(libssl_.require, SSL_CTX_set_verify);
    IMPORT(libssl_.require, SSL_new);
    IMPORT(libssl_.require, SSL_free);
    IMPORT(libssl_.require, SSL_set_bio);
    IMPORT(libssl_.require, SSL_get0_param);
    IMPORT(libssl_.require, SSL_connect);
    IMPORT(libssl_.require, SSL_read);
    IMPORT(libssl_.require, SSL_write);
    IMPORT(libssl_.require, SSL_shutdown);
    IMPORT(libssl_.require, SSL_get_error);
    IMPORT(libssl_.require, SSL_get_verify_result);
    IMPORT(libcrypto_.require, BIO_new);
    IMPORT(libcrypto_.require, BIO_s_mem);
    IMPORT(libcrypto_.require, BIO_read);
    IMPORT(libcrypto_.require, BIO_write);
    IMPORT(libcrypto_.require, BIO_ctrl_pending);
    IMPORT(libcrypto_.require, ERR_clear_error);
    IMPORT(libcrypto_.require, ERR_get_error);
    IMPORT(libcrypto_.require, ERR_reason_error_string);
    IMPORT(libcrypto_.require, X509_VERIFY_PARAM_set1_host);
    IMPORT(libcrypto_.require, X509_VERIFY_PARAM_set1_ip_asc);
    IMPORT(libcrypto_.require, X509_verify_cert_error_string);
#undef IMPORT
    // NOLINTEND(bugprone-macro-parentheses)
};

} // namespace tallyhawk
