#pragma once
// What starting a server of a test's own on 127.0.0.1 takes, whichever
// server it is: a port, a probe of whether it answers there, its log.
#include <chrono>
#include <filesystem>
#include <string>

namespace fq::test {

// Only guards against a server that never comes up or never ends; on a
// loaded machine a healthy server may take seconds to start.
inline constexpr std::chrono::seconds kServerStartPatience{60};
inline constexpr std::chrono::milliseconds kServerPollInterval{20};

// A port on 127.0.0.1 that nothing listened on a moment ago. Another
// program may take it before the server does: a server given it says so
// and is started again on another.
int FreeLocalPort();

// Whether something accepts a connection on 127.0.0.1 at the port.
bool AnswersOn(int port);

// A file's bytes; empty when it is not there (a log not yet written).
std::string ReadText(const std::filesystem::path& path);

}  // namespace fq::test
