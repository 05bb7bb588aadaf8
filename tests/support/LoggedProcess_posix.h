#pragma once
// A program a test starts beside itself (a bus, a server, a tool): its input
// from /dev/null, its output going to a log, and ending with the test
// program, even when that crashes, so that nothing outlives the tests.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fq::test {

// Starts the program (arguments' first, looked up in PATH). A passOn other
// than -1 is the program's descriptor 3. Raises std::runtime_error when the
// log cannot be written or the program cannot be started.
pid_t StartLogged(std::vector<std::string> arguments, const std::filesystem::path& log, int passOn = -1);

}  // namespace fq::test
