#include "RadicaleServer.h"

#include "LoggedProcess_posix.h"

#include <arpa/inet.h>
#include <crypt.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace fq::test {
namespace {

using std::chrono::steady_clock;

// Only guards against a server that never comes up or never ends; on a
// loaded machine a healthy radicale may take seconds to start.
constexpr std::chrono::seconds kStartPatience{60};
constexpr std::chrono::seconds kStopPatience{30};
constexpr std::chrono::milliseconds kPollInterval{20};

// radicale says so once it listens; with port 0 it says which port it got.
constexpr std::string_view kListening = "Listening on '[127.0.0.1]:";
constexpr std::string_view kReady = "Radicale server ready";


// The program's exit status once it ended, within patience; nothing while it runs.
std::optional<int> ExitWithin(pid_t pid, std::chrono::milliseconds patience) {
    const auto deadline = steady_clock::now() + patience;
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (ended < 0) return -1;
        if (steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(kPollInterval);
    }
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The port the log says radicale listens on; 0 until it is ready.
int ListeningPort(const std::string& log) {
    const std::size_t listening = log.find(kListening);
    if (listening == std::string::npos || log.find(kReady) == std::string::npos) return 0;
    return std::atoi(log.c_str() + listening + kListening.size());
}

bool Answers(int port) {
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return connected;
}

}  // namespace

RadicaleServer::RadicaleServer(const Options& options) : transport_(options.transport) {
    if (transport_ == Transport::Tls) MakeCertificate();
    WriteUsers(options.passwordEncryption);
    server_ = StartLogged({"radicale", "--config", WriteConfiguration(options).string()}, folder_.Path() / "radicale.log");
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

std::string RadicaleServer::Log() const { return ReadText(folder_.Path() / "radicale.log"); }

void RadicaleServer::WriteUsers(const std::string& encryption) const {
    std::string password = kPassword;
    if (encryption == "bcrypt") {
        // The lowest cost: the file is the test's, for minutes.
        char setting[CRYPT_GENSALT_OUTPUT_SIZE];
        crypt_data hashing{};
        if (crypt_gensalt_rn("$2b$", 4, nullptr, 0, setting, sizeof setting) == nullptr ||
            crypt_r(kPassword, setting, &hashing) == nullptr || hashing.output[0] == '*')
            throw std::runtime_error("libxcrypt made no bcrypt hash of the test's password");
        password = hashing.output;
    }
    folder_.WriteFile("users", std::string(kUser) + ":" + password + "\n");
}

// A self-signed certificate for 127.0.0.1 that no system trusts: a client
// takes it only when told to.
void RadicaleServer::MakeCertificate() const {
    const std::filesystem::path log = folder_.Path() / "openssl.log";
    const pid_t openssl =
        StartLogged({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
               "-keyout", (folder_.Path() / "key.pem").string(), "-out", CertificateFile().string(), "-days", "2",
               "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"},
              log);
    const std::optional<int> status = ExitWithin(openssl, kStartPatience);
    if (!status) {
        kill(openssl, SIGKILL);
        waitpid(openssl, nullptr, 0);
    }
    if (status != 0) throw std::runtime_error("openssl made no certificate:\n" + ReadText(log));
}

std::filesystem::path RadicaleServer::WriteConfiguration(const Options& options) const {
    const std::filesystem::path& folder = folder_.Path();
    std::string text = "[server]\nhosts = 127.0.0.1:0\n";
    if (options.transport == Transport::Tls)
        text += "ssl = True\ncertificate = " + CertificateFile().string() + "\nkey = " + (folder / "key.pem").string() +
                "\n";
    text += "[auth]\ntype = htpasswd\nhtpasswd_filename = " + (folder / "users").string() +
            "\nhtpasswd_encryption = " + options.passwordEncryption +
            // No pause after a wrong password: the tests make them on purpose.
            "\ndelay = 0\n"
            "[rights]\ntype = owner_only\n"
            "[storage]\nfilesystem_folder = " +
            (folder / "collections").string() +
            "\n"
            "[web]\ntype = none\n"
            "[logging]\nlevel = info\nmask_passwords = True\n";
    folder_.WriteFile("config", text);
    return folder / "config";
}

void RadicaleServer::WaitUntilAnswering() {
    const auto deadline = steady_clock::now() + kStartPatience;
    while (port_ == 0 || !Answers(port_)) {
        if (const std::optional<int> status = ExitWithin(server_, std::chrono::milliseconds(0))) {
            server_ = -1;
            throw std::runtime_error("radicale did not start (it ended with " + std::to_string(*status) +
                                     "); its log:\n" + Log());
        }
        if (steady_clock::now() >= deadline)
            throw std::runtime_error("radicale did not answer within " + std::to_string(kStartPatience.count()) +
                                     " s; its log:\n" + Log());
        std::this_thread::sleep_for(kPollInterval);
        if (port_ == 0) port_ = ListeningPort(Log());
    }
}

void RadicaleServer::Stop() {
    if (server_ < 0) return;
    kill(server_, SIGTERM);
    if (!ExitWithin(server_, kStopPatience)) {
        kill(server_, SIGKILL);
        waitpid(server_, nullptr, 0);
    }
    server_ = -1;
}

}  // namespace fq::test
