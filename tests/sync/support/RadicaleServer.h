#pragma once
// Debian's radicale, a calendar server, serving one test on 127.0.0.1 at a
// port of its own choosing, over HTTP or over TLS with a certificate the
// test makes. Its configuration, users, collections, log and certificate
// lie in a temporary folder of the test program's, never the user's; the
// server ends, and the folder goes, with the object (and the server with
// the test program, should that crash).
#include <sys/types.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"

namespace fq::test {

class RadicaleServer {
public:
    enum class Transport { Http, Tls };

    struct Options {
        Transport transport = Transport::Http;
        // How radicale reads the users file, and so how the test writes the
        // password into it: "bcrypt" (a hash of libxcrypt's, which radicale's
        // passlib checks through the C library, no Python module added) or
        // any other of radicale's names, with the password as it is.
        std::string passwordEncryption = "bcrypt";
    };

    static constexpr const char* kUser = "tester";
    static constexpr const char* kPassword = "correct horse, battery staple";

    // Starts the server and waits until it answers. Raises
    // std::runtime_error saying why, with radicale's log, when it does not.
    explicit RadicaleServer(const Options& options);
    ~RadicaleServer();
    RadicaleServer(const RadicaleServer&) = delete;
    RadicaleServer& operator=(const RadicaleServer&) = delete;

    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>".
    std::string BaseUrl() const;
    // The server's certificate, in PEM (over TLS only).
    std::filesystem::path CertificateFile() const { return folder_.Path() / "certificate.pem"; }
    std::string Log() const;

private:
    void WriteUsers(const std::string& encryption) const;
    void MakeCertificate() const;
    std::filesystem::path WriteConfiguration(const Options& options) const;
    void WaitUntilAnswering();
    void Stop();

    TempFolder folder_;
    Transport transport_;
    pid_t server_ = -1;
    int port_ = 0;
};

}  // namespace fq::test
