#pragma once
// Debian's radicale, a calendar server, serving one test on 127.0.0.1 at a
// port of its own choosing, over HTTP or over TLS with a certificate the
// test makes. Its configuration, users, collections, log and certificate
// lie in a temporary folder of the test program's, never the user's; the
// server ends, and the folder goes, with the object (and, should the test
// program crash, the server with it on Linux, within the hour under Wine).
// Under Wine the server is the machine's own radicale (HostProgram.h).
#include <filesystem>
#include <memory>
#include <string>

#include "CalendarServer.h"
#include "HostProgram.h"
#include "TempFolder.h"

namespace fq::test {

class RadicaleServer : public CalendarServer {
public:
    enum class Transport { Http, Tls };

    struct Options {
        Transport transport = Transport::Http;
        // How radicale reads the users file, and so how the test writes the
        // password into it: "bcrypt" (a hash of libxcrypt's, which radicale's
        // passlib checks through the C library, no Python module added;
        // under Windows, which has no such library, the password as it is)
        // or any other of radicale's names, with the password as it is.
        std::string passwordEncryption = "bcrypt";
        // A second user, kPartner with the same password, who may read and
        // write the first user's task list kSharedList (and may find it only
        // by its address, as radicale shows no list outside a user's home).
        bool partner = false;
    };

    static constexpr const char* kUser = "tester";
    static constexpr const char* kPassword = "correct horse, battery staple";
    static constexpr const char* kPartner = "partner";
    static constexpr const char* kSharedList = "shared";

    // Starts the server and waits until it answers. Raises
    // std::runtime_error saying why, with radicale's log, when it does not.
    explicit RadicaleServer(const Options& options);
    ~RadicaleServer() override;
    RadicaleServer(const RadicaleServer&) = delete;
    RadicaleServer& operator=(const RadicaleServer&) = delete;

    std::string Name() const override { return "radicale"; }
    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>".
    std::string BaseUrl() const override;
    std::string User() const override { return kUser; }
    std::string Password() const override { return kPassword; }
    std::string HomePath() const override { return "/" + std::string(kUser) + "/"; }
    std::string Log() const override;
    // The server's certificate, in PEM (over TLS only).
    std::filesystem::path CertificateFile() const { return folder_.Path() / "certificate.pem"; }

private:
    // The encryption the users file was written with.
    std::string WriteUsers(const std::string& encryption, bool partner) const;
    // The rights section of the configuration: each user owns a home; the
    // partner shares one list of the user's.
    std::string Rights(bool partner) const;
    void MakeCertificate() const;
    std::filesystem::path WriteConfiguration(const std::string& encryption, bool partner) const;
    void WaitUntilAnswering();
    void Stop();

    TempFolder folder_;
    Transport transport_;
    std::unique_ptr<HostProgram> server_;
    int port_ = 0;
};

}  // namespace fq::test
