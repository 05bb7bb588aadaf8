#pragma once
// What a program prints, run to its end with the test's environment.
#include <string>
#include <vector>

namespace fennquill::test {

// The standard output of arguments[0] (looked up in PATH) without the
// line end after its last line; its standard error is dropped.
std::string OutputOf(const std::vector<std::string>& arguments);

// The value of key in group of an ini file as KDE's own configuration
// reader (kreadconfig5) reads it: what Dolphin reads from a .directory.
std::string KdeConfigValue(const std::string& file, const std::string& group, const std::string& key);

}  // namespace fennquill::test
