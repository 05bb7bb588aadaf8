#include "XandikosServer.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "LocalServerStart.h"

namespace fq::test {
namespace {

using std::chrono::steady_clock;

// xandikos cannot be given port 0 (it would not say which port it got):
// it is given a free one, and started again should another program have
// taken it in between.
constexpr int kMostAttempts = 5;

// aiohttp says so once xandikos listens.
std::string ReadyLine(int port) { return "Running on http://127.0.0.1:" + std::to_string(port) + " "; }
constexpr std::string_view kPortTaken = "address already in use";

std::string LogName(int attempt) { return "xandikos-" + std::to_string(attempt) + ".log"; }

}  // namespace

XandikosServer::XandikosServer() {
    while (StartOn(FreeLocalPort()) == Start::PortTaken) {
        if (attempts_ == kMostAttempts)
            throw std::runtime_error("xandikos found each of " + std::to_string(kMostAttempts) +
                                     " free ports taken; its last log:\n" + Log());
    }
}

XandikosServer::~XandikosServer() { Stop(); }

std::string XandikosServer::Log() const { return ReadText(folder_.Path() / LogName(attempts_)); }

XandikosServer::Start XandikosServer::StartOn(int port) {
    ++attempts_;
    port_ = port;
    // The folder is named relative to the working folder: under Wine its
    // host path holds a colon.
    server_ = std::make_unique<HostProgram>(
        std::vector<std::string>{"xandikos", "--directory", "collections", "--current-user-principal",
                                 "/" + std::string(kUser) + "/", "--autocreate", "--listen-address", "127.0.0.1",
                                 "--port", std::to_string(port)},
        folder_.Path() / LogName(attempts_), folder_.Path());
    const auto deadline = steady_clock::now() + kServerStartPatience;
    while (Log().find(ReadyLine(port)) == std::string::npos || !AnswersOn(port)) {
        if (const std::optional<int> status = server_->ExitWithin(std::chrono::milliseconds(0))) {
            if (Log().find(kPortTaken) != std::string::npos) return Start::PortTaken;
            throw std::runtime_error("xandikos did not start (it ended with " + std::to_string(*status) +
                                     "); its log:\n" + Log());
        }
        if (steady_clock::now() >= deadline) {
            Stop();
            throw std::runtime_error("xandikos did not answer within " +
                                     std::to_string(kServerStartPatience.count()) + " s; its log:\n" + Log());
        }
        std::this_thread::sleep_for(kServerPollInterval);
    }
    return Start::Answering;
}

void XandikosServer::Stop() {
    if (server_ != nullptr) server_->Stop();
}

}  // namespace fq::test
