#pragma once
// A password as radicale's users file holds it.
#include <string>

namespace fq::test {

struct UsersPassword {
    std::string encryption;  // what the configuration names
    std::string text;        // what the users file holds
};

// The password in the encryption asked for, or as it is in "plain" where
// this system cannot make that encryption.
UsersPassword PasswordForRadicale(const std::string& password, const std::string& encryption);

}  // namespace fq::test
