/*
 * Nothing is started or owned here, and Parts stays empty.
 */
#include "SecretStoreScope.h"

namespace fq::test {

struct SecretStoreScope::Parts {};

SecretStoreScope::SecretStoreScope() = default;
SecretStoreScope::~SecretStoreScope() = default;

}  // namespace fq::test
