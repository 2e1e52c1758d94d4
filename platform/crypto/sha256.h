#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace platform::crypto {

/// A SHA-256 digest.
using Sha256 = std::array<std::uint8_t, 32>;

/// The SHA-256 digest of `bytes` (borrowed for the call).
Sha256 sha256(std::span<const std::uint8_t> bytes);

}  // namespace platform::crypto
