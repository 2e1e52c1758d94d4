#include "platform/crypto/rijndael_tables.h"

#include <bit>

namespace platform::crypto::detail {
namespace {

// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1. Only used to build the tables,
// never on secret data, so the data-dependent loop is harmless.
std::uint8_t gf_mul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    while (b != 0) {
        if (b & 1) product ^= a;
        a = static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0x00));
        b >>= 1;
    }
    return product;
}

std::uint32_t column(std::uint8_t r0, std::uint8_t r1, std::uint8_t r2, std::uint8_t r3) {
    return std::uint32_t{r0} | (std::uint32_t{r1} << 8) | (std::uint32_t{r2} << 16) |
           (std::uint32_t{r3} << 24);
}

RijndaelTables build() {
    RijndaelTables t{};

    // 3 generates the multiplicative group, so powers and logarithms of 3 give inverses.
    std::array<std::uint8_t, 255> power{};
    std::array<std::uint8_t, 256> log{};
    std::uint8_t p = 1;
    for (int i = 0; i < 255; ++i) {
        power[i] = p;
        log[p] = static_cast<std::uint8_t>(i);
        p = gf_mul(p, 3);
    }

    for (int x = 0; x < 256; ++x) {
        const std::uint8_t inv = x == 0 ? 0 : power[(255 - log[x]) % 255];
        const std::uint8_t s = inv ^ std::rotl(inv, 1) ^ std::rotl(inv, 2) ^ std::rotl(inv, 3) ^
                               std::rotl(inv, 4) ^ 0x63;
        t.sbox[x] = s;
        t.inv_sbox[s] = static_cast<std::uint8_t>(x);
    }

    for (int x = 0; x < 256; ++x) {
        const std::uint8_t s = t.sbox[x];
        t.enc[x] = column(gf_mul(s, 2), s, s, gf_mul(s, 3));
        const std::uint8_t v = t.inv_sbox[x];
        t.dec[x] = column(gf_mul(v, 14), gf_mul(v, 9), gf_mul(v, 13), gf_mul(v, 11));
    }

    t.rcon[0] = 0;
    t.rcon[1] = 1;
    for (std::size_t i = 2; i < t.rcon.size(); ++i) t.rcon[i] = gf_mul(t.rcon[i - 1], 2);
    return t;
}

}  // namespace

const RijndaelTables& rijndael_tables() {
    static const RijndaelTables tables = build();
    return tables;
}

}  // namespace platform::crypto::detail
