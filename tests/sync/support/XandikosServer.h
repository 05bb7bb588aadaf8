#pragma once
// Debian's xandikos, a calendar server, serving one test on 127.0.0.1 at a
// free port. Its collections and log lie in a temporary folder of the test
// program's; the server ends, and the folder goes, with the object. The
// user's principal and empty calendar home are made as it starts. It has
// no users of its own: it takes any credentials, so the account below is
// only what the client sends. Under Wine the server is the machine's own
// xandikos (HostProgram.h).
#include <memory>
#include <string>

#include "CalendarServer.h"
#include "HostProgram.h"
#include "TempFolder.h"

namespace fq::test {

class XandikosServer : public CalendarServer {
public:
    static constexpr const char* kUser = "tester";
    static constexpr const char* kPassword = "correct horse, battery staple";

    // Starts the server and waits until it answers. Raises
    // std::runtime_error saying why, with xandikos's log, when it does not.
    XandikosServer();
    ~XandikosServer() override;
    XandikosServer(const XandikosServer&) = delete;
    XandikosServer& operator=(const XandikosServer&) = delete;

    std::string Name() const override { return "xandikos"; }
    std::string BaseUrl() const override { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string User() const override { return kUser; }
    std::string Password() const override { return kPassword; }
    // xandikos's calendar home inside the user's principal.
    std::string HomePath() const override { return "/" + std::string(kUser) + "/calendars/"; }
    std::string Log() const override;

private:
    enum class Start { Answering, PortTaken };

    Start StartOn(int port);
    void Stop();

    TempFolder folder_;
    std::unique_ptr<HostProgram> server_;
    int port_ = 0;
    int attempts_ = 0;
};

}  // namespace fq::test
