/*
 * Windows has no bcrypt here, so "bcrypt" becomes "plain" with the password unchanged.
 */
#include "RadicaleUsers.h"

namespace fq::test {

UsersPassword PasswordForRadicale(const std::string& password, const std::string& encryption) {
    if (encryption == "bcrypt") return {"plain", password};
    return {encryption, password};
}

}  // namespace fq::test
