#pragma once
// Programs a test starts, and what they print.
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace fennquill::test {

// Starts arguments[0] (looked up in PATH) with the test's environment and
// standard input from /dev/null; it is ended when the test program ends.
// Each pair (child's, ours) gives the child a copy of one of our descriptors
// under the number it expects (1 for its standard output, ...).
pid_t StartProgram(const std::vector<std::string>& arguments, const std::vector<std::pair<int, int>>& descriptors);

// The standard output of a program run to its end, without the line end
// after its last line; its standard error is dropped.
std::string OutputOf(const std::vector<std::string>& arguments);

// The value of key in group of an ini file as KDE's own configuration
// reader (kreadconfig5) reads it: what Dolphin reads from a .directory.
std::string KdeConfigValue(const std::string& file, const std::string& group, const std::string& key);

}  // namespace fennquill::test
