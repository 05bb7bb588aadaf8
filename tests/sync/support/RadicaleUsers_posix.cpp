/*
 * Turns the test's password into users-file text: a bcrypt hash from libxcrypt when "bcrypt" is
 * asked for, and the password unchanged for any other name.
 */
#include "RadicaleUsers.h"

#include <crypt.h>

#include <stdexcept>

namespace fq::test {

UsersPassword PasswordForRadicale(const std::string& password, const std::string& encryption) {
    if (encryption != "bcrypt") return {encryption, password};
    // The lowest cost: the file is the test's, for minutes.
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    crypt_data hashing{};
    // Cost 4 is bcrypt's lowest. Passing no random bytes lets libxcrypt draw the salt itself. An
    // output starting with '*' marks a failed hash, and that also throws.
    if (crypt_gensalt_rn("$2b$", 4, nullptr, 0, setting, sizeof setting) == nullptr ||
        crypt_r(password.c_str(), setting, &hashing) == nullptr || hashing.output[0] == '*')
        throw std::runtime_error("libxcrypt made no bcrypt hash of the test's password");
    return {encryption, hashing.output};
}

}  // namespace fq::test
