/*
 * Starts radicale in a temporary folder and waits until it answers. The constructor builds the
 * folder's contents before the server reads them: the certificate when TLS is asked for, then the
 * users file, then the configuration, which also writes the rights file. It then launches radicale
 * with its log and working folder in that folder. WaitUntilAnswering polls that log for the port
 * radicale chose and then polls the port itself. port_ stays 0 until then, so BaseUrl is
 * meaningful only once the constructor has returned.
 */
#include "RadicaleServer.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "LocalServerStart.h"
#include "RadicaleUsers.h"

namespace fq::test {
namespace {

using std::chrono::steady_clock;

// radicale says so once it listens; with port 0 it says which port it got.
constexpr std::string_view kListening = "Listening on '[127.0.0.1]:";
constexpr std::string_view kReady = "Radicale server ready";

// The port the log says radicale listens on; 0 until it is ready.
int ListeningPort(const std::string& log) {
    const std::size_t listening = log.find(kListening);
    if (listening == std::string::npos || log.find(kReady) == std::string::npos) return 0;
    return std::atoi(log.c_str() + listening + kListening.size());
}

}  // namespace

// The certificate comes first because the configuration names its path.
RadicaleServer::RadicaleServer(const Options& options) : transport_(options.transport) {
    if (transport_ == Transport::Tls) MakeCertificate();
    // Under Windows the returned encryption can differ from the one asked for, for example "plain"
    // for "bcrypt", so the configuration names what the file really holds.
    const std::string encryption = WriteUsers(options.passwordEncryption, options.partner);
    // radicale reads a list of paths after --config, split at colons.
    server_ = std::make_unique<HostProgram>(
        std::vector<std::string>{"radicale", "--config", WriteConfiguration(encryption, options.partner).filename().string()},
        folder_.Path() / "radicale.log", folder_.Path());
    // A constructor that throws gets no destructor call, so the server already launched is stopped
    // here before the error goes on.
    try {
        WaitUntilAnswering();
    } catch (...) {
        Stop();
        throw;
    }
}

RadicaleServer::~RadicaleServer() { Stop(); }

std::string RadicaleServer::BaseUrl() const {
    return (transport_ == Transport::Tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_);
}

// Reads the whole log afresh on each call, so it includes whatever radicale has written so far.
std::string RadicaleServer::Log() const { return ReadText(folder_.Path() / "radicale.log"); }

std::string RadicaleServer::WriteUsers(const std::string& encryption, bool partner) const {
    const UsersPassword password = PasswordForRadicale(kPassword, encryption);
    // Each line is "user:text". The partner gets the same text, so the same password works for
    // both users.
    std::string users = std::string(kUser) + ":" + password.text + "\n";
    if (partner) users += std::string(kPartner) + ":" + password.text + "\n";
    folder_.WriteFile("users", users);
    return password.encryption;
}

std::string RadicaleServer::Rights(bool partner) const {
    // Without a partner, no rights file is written and each user reaches only their own
    // collections.
    if (!partner) return "[rights]\ntype = owner_only\n";
    // Any user may read the root. Each user has read and write access to their own principal and
    // lists. Only the partner is granted the one shared list under kUser.
    folder_.WriteFile("rights", "[root]\nuser: .+\ncollection:\npermissions: R\n"
                                "[principal]\nuser: .+\ncollection: {user}\npermissions: RW\n"
                                "[shared]\nuser: " + std::string(kPartner) + "\ncollection: " + kUser + "/" +
                                    kSharedList + "\npermissions: rw\n"
                                "[lists]\nuser: .+\ncollection: {user}/[^/]+\npermissions: rw\n");
    // The path goes through HostProgram::HostPath, like every path given to radicale in the
    // configuration.
    return "[rights]\ntype = from_file\nfile = " + HostProgram::HostPath(folder_.Path() / "rights") + "\n";
}

// A self-signed certificate for 127.0.0.1 that no system trusts: a client
// takes it only when told to.
void RadicaleServer::MakeCertificate() const {
    const std::filesystem::path log = folder_.Path() / "openssl.log";
    HostProgram openssl({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                         "-nodes", "-keyout", HostProgram::HostPath(folder_.Path() / "key.pem"), "-out",
                         HostProgram::HostPath(CertificateFile()), "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                         "subjectAltName=IP:127.0.0.1"},
                        log);
    // ExitWithin gives no value when openssl is still running at the deadline, and an empty
    // optional compares unequal to 0. A timeout therefore throws just as a nonzero exit does.
    if (openssl.ExitWithin(kServerStartPatience) != 0) throw std::runtime_error("openssl made no certificate:\n" + ReadText(log));
}

std::filesystem::path RadicaleServer::WriteConfiguration(const std::string& encryption, bool partner) const {
    const std::filesystem::path& folder = folder_.Path();
    // Port 0 lets the system pick a free port; radicale reports it in the log, where ListeningPort
    // finds it.
    std::string text = "[server]\nhosts = 127.0.0.1:0\n";
    // The ssl lines are added only for TLS, and they point at the files MakeCertificate wrote.
    if (transport_ == Transport::Tls)
        text += "ssl = True\ncertificate = " + HostProgram::HostPath(CertificateFile()) +
                "\nkey = " + HostProgram::HostPath(folder / "key.pem") + "\n";
    text += "[auth]\ntype = htpasswd\nhtpasswd_filename = " + HostProgram::HostPath(folder / "users") +
            "\nhtpasswd_encryption = " + encryption +
            // No pause after a wrong password: the tests make them on purpose.
            "\ndelay = 0\n" +
            Rights(partner) + "[storage]\nfilesystem_folder = " +
            HostProgram::HostPath(folder / "collections") +
            "\n"
            "[web]\ntype = none\n"
            "[logging]\nlevel = info\nmask_passwords = True\n";
    folder_.WriteFile("config", text);
    // The constructor passes only the file name, resolved against radicale's working folder, so no
    // colon from the full path reaches the colon-split --config list.
    return folder / "config";
}

void RadicaleServer::WaitUntilAnswering() {
    const auto deadline = steady_clock::now() + kServerStartPatience;
    // While port_ is 0, AnswersOn is not tried.
    while (port_ == 0 || !AnswersOn(port_)) {
        // Checking for an exit before the deadline means a crashed radicale is reported with its
        // status instead of as a timeout.
        if (const std::optional<int> status = server_->ExitWithin(std::chrono::milliseconds(0))) {
            throw std::runtime_error("radicale did not start (it ended with " + std::to_string(*status) +
                                     "); its log:\n" + Log());
        }
        if (steady_clock::now() >= deadline)
            throw std::runtime_error("radicale did not answer within " + std::to_string(kServerStartPatience.count()) +
                                     " s; its log:\n" + Log());
        std::this_thread::sleep_for(kServerPollInterval);
        // The port is read after the sleep, so the next pass can test it at once.
        if (port_ == 0) port_ = ListeningPort(Log());
    }
}

void RadicaleServer::Stop() {
    if (server_ != nullptr) server_->Stop();
}

}  // namespace fq::test
