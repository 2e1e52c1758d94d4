#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::crypto {

/// PBKDF2 with HMAC-SHA1 (RFC 8018). `password` and `salt` are raw bytes (borrowed for the
/// call), `iterations` >= 1, `length` is the output size in bytes; returns new key bytes, the
/// same as OpenSSL's PKCS5_PBKDF2_HMAC_SHA1. The HMAC pads are hashed once per call, so each
/// iteration costs two SHA-1 compressions and nothing else. Throws std::invalid_argument on
/// zero iterations or a length beyond what the 32-bit block counter can number.
std::vector<std::uint8_t> pbkdf2_hmac_sha1(std::span<const std::uint8_t> password,
                                           std::span<const std::uint8_t> salt,
                                           std::uint32_t iterations, std::size_t length);

}  // namespace platform::crypto
