#pragma once
// Rijndael-256 decryption on the processor's own AES instructions, for
// Rijndael256::decrypt_blocks: AES-NI on x86-64, the ARMv8 cryptography extension on arm64.
// Whether they are there is asked of the processor at run time; where they are not, the
// table code deciphers instead, with the same results.

#include <cstddef>
#include <cstdint>

namespace platform::crypto::detail {

/// The instructions decrypt_blocks_instructions runs on ("aes-ni", "armv8-aes"), or nullptr
/// when this processor has none that it can use.
const char* aes_instructions();

/// Deciphers `count` 32-byte blocks from `in` to `out` (which may be the same buffer) with the
/// 15 x 8 round keys of the equivalent inverse cipher. Call only when aes_instructions() names
/// some.
void decrypt_blocks_instructions(const std::uint32_t* dec_keys, const std::uint8_t* in,
                                 std::uint8_t* out, std::size_t count);

}  // namespace platform::crypto::detail
