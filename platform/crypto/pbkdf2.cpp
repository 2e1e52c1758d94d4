#include "platform/crypto/pbkdf2.h"

#include <openssl/evp.h>

#include <climits>
#include <stdexcept>

namespace platform::crypto {

std::vector<std::uint8_t> pbkdf2_hmac_sha1(std::span<const std::uint8_t> password,
                                           std::span<const std::uint8_t> salt,
                                           std::uint32_t iterations, std::size_t length) {
    if (iterations == 0) throw std::invalid_argument("pbkdf2: iterations must be at least 1");
    // OpenSSL takes int lengths and counts.
    if (password.size() > INT_MAX || salt.size() > INT_MAX || length > INT_MAX ||
        iterations > INT_MAX) {
        throw std::invalid_argument("pbkdf2: argument too large");
    }
    std::vector<std::uint8_t> key(length);
    if (length == 0) return key;
    // OpenSSL rejects a null pointer even for an empty password or salt.
    static const std::uint8_t empty = 0;
    const auto* pass = password.empty() ? &empty : password.data();
    const auto* salt_ptr = salt.empty() ? &empty : salt.data();
    if (PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(pass),
                               static_cast<int>(password.size()), salt_ptr,
                               static_cast<int>(salt.size()), static_cast<int>(iterations),
                               static_cast<int>(length), key.data()) != 1) {
        throw std::runtime_error("pbkdf2: OpenSSL PKCS5_PBKDF2_HMAC_SHA1 failed");
    }
    return key;
}

}  // namespace platform::crypto
