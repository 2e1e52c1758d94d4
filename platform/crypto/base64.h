#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/result.h"

namespace platform::crypto::base64 {

/// Encodes `bytes` with the RFC 4648 alphabet and "=" padding, no line breaks; returns a new
/// string of 4 * ceil(n / 3) characters.
std::string encode(std::span<const std::uint8_t> bytes);

/// Decodes RFC 4648 Base64 into new bytes. ASCII white space (space, tab, CR, LF, VT, FF) is
/// skipped anywhere; anything else that is not canonical Base64 (bad characters, a length that
/// is not a multiple of 4, wrong or misplaced padding, non-zero bits under the padding) fails
/// with a message naming the fault.
Result<std::vector<std::uint8_t>> decode(std::string_view text);

}  // namespace platform::crypto::base64
