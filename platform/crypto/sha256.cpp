/*
 * Computes a SHA-256 digest with OpenSSL's one-shot call, writing straight into the returned
 * array.
 */
#include "platform/crypto/sha256.h"

#include <openssl/sha.h>

namespace platform::crypto {

Sha256 sha256(std::span<const std::uint8_t> bytes) {
    Sha256 out;
    SHA256(bytes.data(), bytes.size(), out.data());
    return out;
}

}  // namespace platform::crypto
