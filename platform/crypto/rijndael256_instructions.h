#pragma once
// Rijndael-256 decryption on the processor's AES instructions, for Rijndael256::decrypt_blocks.

#include <cstddef>
#include <cstdint>

namespace platform::crypto::detail {

/// True when this processor has the AES and SSSE3 instructions decrypt_blocks_aesni needs.
bool have_aesni();

/// Deciphers `count` 32-byte blocks from `in` to `out` (which may be the same buffer) with the
/// 15 x 8 round keys of the equivalent inverse cipher. Call only when have_aesni() is true.
void decrypt_blocks_aesni(const std::uint32_t* dec_keys, const std::uint8_t* in, std::uint8_t* out,
                          std::size_t count);

}  // namespace platform::crypto::detail
