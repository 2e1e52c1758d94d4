#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/crypto/result.h"

namespace platform::crypto {

/// Rijndael with a 256-bit block and a 256-bit key (Nb = 8, Nk = 8, 14 rounds). This is the
/// original Rijndael at its widest block, not AES (whose block is always 128 bits), so no
/// maintained library provides it.
class Rijndael256 {
  public:
    /// Bytes in one block.
    static constexpr std::size_t kBlockSize = 32;
    /// Bytes in a key.
    static constexpr std::size_t kKeySize = 32;

    /// Expands `key` (exactly 32 bytes, borrowed for the call) into encryption and decryption
    /// round keys held by this object. Throws std::invalid_argument on another key size.
    explicit Rijndael256(std::span<const std::uint8_t> key);
    /// Wipes the round keys.
    ~Rijndael256();
    Rijndael256(const Rijndael256&) = default;
    Rijndael256& operator=(const Rijndael256&) = default;

    /// Enciphers one 32-byte block from `in` into `out`; they may be the same buffer.
    void encrypt_block(std::span<const std::uint8_t, kBlockSize> in,
                       std::span<std::uint8_t, kBlockSize> out) const;
    /// Deciphers one 32-byte block from `in` into `out`; they may be the same buffer. Always
    /// the portable table code.
    void decrypt_block(std::span<const std::uint8_t, kBlockSize> in,
                       std::span<std::uint8_t, kBlockSize> out) const;
    /// Deciphers each 32-byte block of `in` into the same place of `out`, on the processor's
    /// AES instructions where it has them. Both are a whole number of blocks long, of equal
    /// size (else std::invalid_argument), and may be the same buffer.
    void decrypt_blocks(std::span<const std::uint8_t> in, std::span<std::uint8_t> out) const;

  private:
    static constexpr std::size_t kWords = 8 * (14 + 1);
    std::array<std::uint32_t, kWords> enc_keys_;
    std::array<std::uint32_t, kWords> dec_keys_;
};

/// CBC encryption with PKCS #7 padding. `key` and `iv` are 32 bytes each (else
/// std::invalid_argument); always appends 1..32 pad bytes, so the new cipher text is
/// 32 * (plain.size() / 32 + 1) bytes.
std::vector<std::uint8_t> cbc_encrypt(std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> plain);

/// CBC decryption that strips PKCS #7 padding; `key` and `iv` as for cbc_encrypt. Fails with a
/// message when `cipher` is not a positive whole number of 32-byte blocks or the padding is
/// wrong (pad byte 0 or above 32, or pad bytes not all equal), which is what a wrong key or
/// damaged text most often looks like.
Result<std::vector<std::uint8_t>> cbc_decrypt(std::span<const std::uint8_t> key,
                                              std::span<const std::uint8_t> iv,
                                              std::span<const std::uint8_t> cipher);

}  // namespace platform::crypto
