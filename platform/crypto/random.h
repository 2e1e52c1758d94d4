#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::crypto {

/// Fills the caller's buffer `out` with bytes from OpenSSL's cryptographic generator.
/// Throws std::runtime_error if the generator cannot deliver (e.g. it is not seeded).
void fill_random(std::span<std::uint8_t> out);

/// Returns `count` new cryptographically random bytes; throws like fill_random.
std::vector<std::uint8_t> random_bytes(std::size_t count);

}  // namespace platform::crypto
