#pragma once
#include <iosfwd>

#include "tools/adcfg/passphrase.h"

namespace adcfg {

/// Enciphers all of `in` into one Base64 document (no line break added).
int run_encrypt(const SecretSource& secret, std::istream& in, std::ostream& out);
/// Deciphers the Base64 document in `in`; throws on a document that does not open.
int run_decrypt(const SecretSource& secret, std::istream& in, std::ostream& out);

}  // namespace adcfg
