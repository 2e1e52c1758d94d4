/*
 * Encrypts and decrypts 32-byte Rijndael blocks under a 32-byte key, with 14 rounds driven by
 * lookup tables. The constructor expands the key into two schedules, one for each direction, and
 * the block methods only read them. A block is loaded as eight column words, XORed with the first
 * round key, taken through 13 inner rounds and a last round without MixColumns, then stored.
 * Decryption has the same shape with inverse tables, inverse shifts and its own schedule. Runs of
 * blocks go to the instruction-based routine when it is available and otherwise through the
 * single-block method; each block is deciphered independently, with no chaining.
 */
#include "platform/crypto/rijndael256.h"

#include <openssl/crypto.h>

#include <bit>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/crypto/rijndael256_instructions.h"
#include "platform/crypto/rijndael_tables.h"

namespace platform::crypto {
namespace {

// State columns, key words and rounds; the schedule needs 8 * (14 + 1) = 120 words.
constexpr int kNb = 8;
constexpr int kNk = 8;
constexpr int kRounds = 14;

// ShiftRows offsets for an 8-column state are 0, 1, 3, 4 (not AES's 0, 1, 2, 3).
constexpr int kShift1 = 1;
constexpr int kShift2 = 3;
constexpr int kShift3 = 4;

// Puts row 0 in the low byte whatever the host's byte order: bytes 01 02 03 04 give 0x04030201.
// The rotations and byte_of rely on this layout.
std::uint32_t load_le(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

void store_le(std::uint32_t v, std::uint8_t* p) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

std::uint8_t byte_of(std::uint32_t w, int row) {
    return static_cast<std::uint8_t>(w >> (8 * row));
}

std::uint32_t sub_word(const detail::RijndaelTables& t, std::uint32_t w) {
    return std::uint32_t{t.sbox[byte_of(w, 0)]} | (std::uint32_t{t.sbox[byte_of(w, 1)]} << 8) |
           (std::uint32_t{t.sbox[byte_of(w, 2)]} << 16) |
           (std::uint32_t{t.sbox[byte_of(w, 3)]} << 24);
}

std::uint32_t inv_mix_column(const detail::RijndaelTables& t, std::uint32_t w) {
    // dec[] applies InvSubBytes first; feeding it SubBytes of each byte leaves InvMixColumns.
    return t.dec[t.sbox[byte_of(w, 0)]] ^ std::rotl(t.dec[t.sbox[byte_of(w, 1)]], 8) ^
           std::rotl(t.dec[t.sbox[byte_of(w, 2)]], 16) ^
           std::rotl(t.dec[t.sbox[byte_of(w, 3)]], 24);
}

// One inner round. S1..S3 name the column each of rows 1..3 is read from, relative to the output
// column, which folds ShiftRows (or InvShiftRows) into the lookups.
template <int S1, int S2, int S3>
void inner_round(const std::array<std::uint32_t, 256>& table, const std::uint32_t* in,
                 std::uint32_t* out, const std::uint32_t* key) {
    // `out` must not overlap `in`: with the wrap-around, later columns still read early ones. When
    // encrypting, column 6 takes its rows from columns 6, 7, 1 and 2.
    for (int j = 0; j < kNb; ++j) {
        // One table serves all four rows, since a row's contribution is row 0's rotated by 8 bits
        // per row.
        out[j] = table[byte_of(in[j], 0)] ^ std::rotl(table[byte_of(in[(j + S1) % kNb], 1)], 8) ^
                 std::rotl(table[byte_of(in[(j + S2) % kNb], 2)], 16) ^
                 std::rotl(table[byte_of(in[(j + S3) % kNb], 3)], 24) ^ key[j];
    }
}

// The final round has no MixColumns, so it places plain S-box bytes instead of using the combined
// tables.
template <int S1, int S2, int S3>
void last_round(const std::array<std::uint8_t, 256>& box, const std::uint32_t* in,
                std::uint32_t* out, const std::uint32_t* key) {
    for (int j = 0; j < kNb; ++j) {
        out[j] = (std::uint32_t{box[byte_of(in[j], 0)]} |
                  (std::uint32_t{box[byte_of(in[(j + S1) % kNb], 1)]} << 8) |
                  (std::uint32_t{box[byte_of(in[(j + S2) % kNb], 2)]} << 16) |
                  (std::uint32_t{box[byte_of(in[(j + S3) % kNb], 3)]} << 24)) ^
                 key[j];
    }
}

}  // namespace

Rijndael256::Rijndael256(std::span<const std::uint8_t> key) {
    // The load below reads eight words unconditionally, so any other length has to be refused
    // first.
    if (key.size() != kKeySize) {
        throw std::invalid_argument("rijndael256: key must be 32 bytes, got " +
                                    std::to_string(key.size()));
    }
    const auto& t = detail::rijndael_tables();

    std::uint32_t* w = enc_keys_.data();
    for (int i = 0; i < kNk; ++i) w[i] = load_le(key.data() + 4 * i);
    for (int i = kNk; i < static_cast<int>(kWords); ++i) {
        std::uint32_t temp = w[i - 1];
        if (i % kNk == 0) {
            // RotWord moves row 1 to row 0, i.e. a right rotation with row 0 in the low byte.
            temp = sub_word(t, std::rotr(temp, 8)) ^ t.rcon[i / kNk];
        } else if (i % kNk == 4) {
            // Keys of more than six words get this extra substitution halfway through each group
            // of eight, without rotation or round constant: word 12 has it, word 16 takes the full
            // step above.
            temp = sub_word(t, temp);
        }
        w[i] = w[i - kNk] ^ temp;
    }

    // The equivalent inverse cipher runs the rounds in encryption order, so it takes the round
    // keys reversed, with InvMixColumns applied to all but the outer two.
    for (int r = 0; r <= kRounds; ++r) {
        for (int j = 0; j < kNb; ++j) {
            // Round 0 takes words 112..119 and round 14 takes words 0..7.
            const std::uint32_t k = enc_keys_[(kRounds - r) * kNb + j];
            // InvMixColumns is linear, so applying it to the key lets decryption add the key after
            // the combined table lookup, just as encryption does. The outer two keys are added
            // where no column mixing takes place.
            dec_keys_[r * kNb + j] = (r == 0 || r == kRounds) ? k : inv_mix_column(t, k);
        }
    }
}

// OPENSSL_cleanse is used because a plain memset of dying storage may be optimised away.
Rijndael256::~Rijndael256() {
    OPENSSL_cleanse(enc_keys_.data(), sizeof enc_keys_);
    OPENSSL_cleanse(dec_keys_.data(), sizeof dec_keys_);
}

void Rijndael256::encrypt_block(std::span<const std::uint8_t, kBlockSize> in,
                                std::span<std::uint8_t, kBlockSize> out) const {
    const auto& t = detail::rijndael_tables();
    std::uint32_t a[kNb];
    std::uint32_t b[kNb];
    // The whole input is copied before any output is written, so `in` and `out` may be the same
    // block.
    for (int j = 0; j < kNb; ++j) a[j] = load_le(in.data() + 4 * j) ^ enc_keys_[j];
    std::uint32_t* state = a;
    std::uint32_t* next = b;
    for (int r = 1; r < kRounds; ++r) {
        inner_round<kShift1, kShift2, kShift3>(t.enc, state, next, &enc_keys_[r * kNb]);
        // The buffers trade places after each round, so the last round's result is in `next`, not
        // `state`.
        std::swap(state, next);
    }
    last_round<kShift1, kShift2, kShift3>(t.sbox, state, next, &enc_keys_[kRounds * kNb]);
    for (int j = 0; j < kNb; ++j) store_le(next[j], out.data() + 4 * j);
    OPENSSL_cleanse(a, sizeof a);
    OPENSSL_cleanse(b, sizeof b);
}

void Rijndael256::decrypt_block(std::span<const std::uint8_t, kBlockSize> in,
                                std::span<std::uint8_t, kBlockSize> out) const {
    const auto& t = detail::rijndael_tables();
    // Inverse ShiftRows reads row r from column j - offset, written as j + (8 - offset).
    constexpr int kI1 = kNb - kShift1;
    // For output column 0 the rows come from columns 0, 7, 5 and 4, undoing the encryption shifts
    // of 1, 3 and 4.
    constexpr int kI2 = kNb - kShift2;
    constexpr int kI3 = kNb - kShift3;
    std::uint32_t a[kNb];
    std::uint32_t b[kNb];
    for (int j = 0; j < kNb; ++j) a[j] = load_le(in.data() + 4 * j) ^ dec_keys_[j];
    std::uint32_t* state = a;
    std::uint32_t* next = b;
    for (int r = 1; r < kRounds; ++r) {
        inner_round<kI1, kI2, kI3>(t.dec, state, next, &dec_keys_[r * kNb]);
        std::swap(state, next);
    }
    last_round<kI1, kI2, kI3>(t.inv_sbox, state, next, &dec_keys_[kRounds * kNb]);
    for (int j = 0; j < kNb; ++j) store_le(next[j], out.data() + 4 * j);
    OPENSSL_cleanse(a, sizeof a);
    OPENSSL_cleanse(b, sizeof b);
}

void Rijndael256::decrypt_blocks(std::span<const std::uint8_t> in,
                                 std::span<std::uint8_t> out) const {
    // Empty input passes this check and decrypts to nothing.
    if (in.size() % kBlockSize != 0 || out.size() != in.size()) {
        throw std::invalid_argument("rijndael256: " + std::to_string(in.size()) + " bytes in and " +
                                    std::to_string(out.size()) + " out are not equal whole blocks");
    }
    const std::size_t count = in.size() / kBlockSize;
    // Both paths use the same decryption schedule, so a change to its order or form must suit
    // both.
    if (detail::aes_instructions()) {
        detail::decrypt_blocks_instructions(dec_keys_.data(), in.data(), out.data(), count);
        return;
    }
    for (std::size_t off = 0; off < in.size(); off += kBlockSize) {
        decrypt_block(std::span<const std::uint8_t, kBlockSize>(in.data() + off, kBlockSize),
                      std::span<std::uint8_t, kBlockSize>(out.data() + off, kBlockSize));
    }
}

}  // namespace platform::crypto
