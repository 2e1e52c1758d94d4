#pragma once

#include <array>
#include <cstdint>

namespace platform::crypto::detail {

/// Lookup tables for Rijndael, built from the GF(2^8) field definition on first use and shared
/// read-only by every key schedule for the life of the process.
/// Column words keep row 0 in the low byte, matching the little-endian load of a state column.
struct RijndaelTables {
    std::array<std::uint8_t, 256> sbox;      ///< SubBytes.
    std::array<std::uint8_t, 256> inv_sbox;  ///< InvSubBytes.
    /// SubBytes then MixColumns of (x, 0, 0, 0); rows 1..3 are this word rotated left 8/16/24.
    std::array<std::uint32_t, 256> enc;
    /// InvSubBytes then InvMixColumns of (x, 0, 0, 0); rotated the same way for rows 1..3.
    std::array<std::uint32_t, 256> dec;
    /// Round constants x^(i-1) for key expansion, index 0 unused; 14 covers a 256-bit key with
    /// a 256-bit block, the largest schedule Rijndael has.
    std::array<std::uint8_t, 15> rcon;
};

/// The process-wide tables; thread-safe, never fails.
const RijndaelTables& rijndael_tables();

}  // namespace platform::crypto::detail
