#include "platform/crypto/rijndael256.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <stdexcept>
#include <string>

#include "platform/crypto/rijndael256_instructions.h"
#include "platform/crypto/rijndael_tables.h"
#include "tests/crypto/test_bytes.h"

namespace {

using crypto_test::from_hex;
using platform::crypto::cbc_decrypt;
using platform::crypto::cbc_encrypt;
using platform::crypto::Rijndael256;
using Block = std::array<std::uint8_t, 32>;

// `v` may hold at most 32 bytes, since the copy does not check the length; a shorter one is filled
// up with zeros.
Block to_block(const std::vector<std::uint8_t>& v) {
    Block b{};
    std::copy(v.begin(), v.end(), b.begin());
    return b;
}

// Key, plain text and cipher text are hex strings of 64 digits, 32 bytes each; `source` only
// labels a failure.
struct KnownAnswer {
    const char* source;
    const char* key;
    const char* plain;
    const char* cipher;
};

const KnownAnswer kKnownAnswers[] = {
    // Brian Gladman's Rijndael vectors for a 256-bit block and 256-bit key (the FIPS-197
    // example key and input, extended to 32 bytes).
    {"Gladman Nb=8 Nk=8", "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    // The two below were agreed by libmcrypt and an independent JavaScript Rijndael; the
    // all-zero key checks the key expansion where only the round constants make it move.
    {"zero key, zero block", "0000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3"},
    {"counting key and block", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "623d2bd4ca3796dc3d02ecf2f37fb637fd3da58509cebb67ab9265b04db51e7d"},
};

// Decryption starts from the expected cipher text and not from what encryption just produced, so a
// fault in one direction cannot hide or cause a failure in the other.
TEST(Rijndael256Block, MatchesKnownAnswersBothWays) {
    for (const auto& v : kKnownAnswers) {
        SCOPED_TRACE(v.source);
        const Rijndael256 cipher(from_hex(v.key));
        const Block plain = to_block(from_hex(v.plain));
        const Block expected = to_block(from_hex(v.cipher));
        Block out{};
        cipher.encrypt_block(plain, out);
        EXPECT_EQ(out, expected);
        cipher.decrypt_block(expected, out);
        EXPECT_EQ(out, plain);

        // In place, as CBC uses it.
        Block buffer = plain;
        cipher.encrypt_block(buffer, buffer);
        EXPECT_EQ(buffer, expected);
        cipher.decrypt_block(buffer, buffer);
        EXPECT_EQ(buffer, plain);
    }
}

// Many blocks are deciphered on the processor's AES instructions where it has them (AES-NI on
// x86-64, the cryptography extension on arm64) and by the table code elsewhere: both must give
// the known answers, each block alone and among others in one call.
TEST(Rijndael256Block, ManyBlockPathGivesTheKnownAnswers) {
    const char* instructions = platform::crypto::detail::aes_instructions();
    RecordProperty("decrypt_blocks", instructions ? instructions : "tables");
    for (const auto& v : kKnownAnswers) {
        SCOPED_TRACE(v.source);
        const Rijndael256 cipher(from_hex(v.key));
        const auto expected = from_hex(v.plain);
        std::vector<std::uint8_t> out(32);
        cipher.decrypt_blocks(from_hex(v.cipher), out);
        EXPECT_EQ(out, expected) << "on " << (instructions ? instructions : "tables");
        // Five copies: a batch of four and one more, in a single call.
        std::vector<std::uint8_t> five, expected_five;
        for (int i = 0; i < 5; ++i) {
            const auto c = from_hex(v.cipher);
            five.insert(five.end(), c.begin(), c.end());
            expected_five.insert(expected_five.end(), expected.begin(), expected.end());
        }
        cipher.decrypt_blocks(five, five);
        EXPECT_EQ(five, expected_five);
    }
}

TEST(Rijndael256Tables, SboxMatchesFips197AndInverts) {
    const auto& t = platform::crypto::detail::rijndael_tables();
    EXPECT_EQ(t.sbox[0x00], 0x63);
    EXPECT_EQ(t.sbox[0x01], 0x7c);
    EXPECT_EQ(t.sbox[0x53], 0xed);
    EXPECT_EQ(t.sbox[0xff], 0x16);
    // Getting every x back also proves that no two inputs share an S-box value, so four spot
    // values are enough above.
    for (int x = 0; x < 256; ++x) ASSERT_EQ(t.inv_sbox[t.sbox[x]], x) << x;
    // Each constant is the one before doubled in GF(2^8), reduced by 0x11b on overflow: 0x80
    // doubles to 0x100, which becomes 0x1b, and 0xd8 to 0x1b0, which becomes 0xab.
    const std::uint8_t rcon[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40,
                                 0x80, 0x1b, 0x36, 0x6c, 0xd8, 0xab, 0x4d};
    // The table counts from 1, hence i + 1. Fourteen constants are needed because 14 rounds take
    // 15 round keys of 8 words, and each group of 8 words after the first uses one.
    for (int i = 0; i < 14; ++i) EXPECT_EQ(t.rcon[i + 1], rcon[i]) << i;
}

// 16 and 24 bytes are legal AES key lengths, yet they are refused here too.
TEST(Rijndael256Block, RejectsKeysThatAreNot32Bytes) {
    for (std::size_t size : {0u, 16u, 24u, 31u, 33u}) {
        EXPECT_THROW(Rijndael256(std::vector<std::uint8_t>(size)), std::invalid_argument) << size;
    }
}

// The many-block path runs on the processor's AES instructions where there are some, four
// blocks at a time; it must agree with the table code block for block, whatever the count.
TEST(Rijndael256Block, ManyBlocksAgreeWithOneAtATime) {
    std::mt19937_64 rng(256);
    // Counts from 1 to 11 cover no, one and two full groups of four, each with every remainder
    // from 0 to 3; 11 is two groups and three blocks left over.
    for (std::size_t count = 1; count <= 11; ++count) {
        SCOPED_TRACE("blocks " + std::to_string(count));
        const Rijndael256 cipher(crypto_test::pseudo_random_bytes(rng, 32));
        const auto in = crypto_test::pseudo_random_bytes(rng, 32 * count);
        std::vector<std::uint8_t> expected(in.size());
        for (std::size_t off = 0; off < in.size(); off += 32) {
            cipher.decrypt_block(std::span<const std::uint8_t, 32>(in.data() + off, 32),
                                 std::span<std::uint8_t, 32>(expected.data() + off, 32));
        }
        std::vector<std::uint8_t> out(in.size());
        cipher.decrypt_blocks(in, out);
        EXPECT_EQ(out, expected);
        // With the same buffer for input and output, a block written too early would destroy input
        // that is still to be read.
        std::vector<std::uint8_t> in_place = in;
        cipher.decrypt_blocks(in_place, in_place);
        EXPECT_EQ(in_place, expected);
    }
    const Rijndael256 cipher(std::vector<std::uint8_t>(32));
    std::vector<std::uint8_t> buffer(64);
    // 40 bytes are not a whole number of blocks. The next call has whole blocks on both sides, but
    // 64 bytes in and only 32 out.
    EXPECT_THROW(cipher.decrypt_blocks(std::span(buffer).first(40), std::span(buffer).first(40)),
                 std::invalid_argument);
    EXPECT_THROW(cipher.decrypt_blocks(buffer, std::span(buffer).first(32)), std::invalid_argument);
}

// A fixed key and IV for the CBC cases; contents do not matter, only that they are fixed.
class Rijndael256Cbc : public ::testing::Test {
  protected:
    const std::vector<std::uint8_t> key_ =
        from_hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::vector<std::uint8_t> iv_ =
        from_hex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff000102030405060708090a0b0c0d0e0f");

    // Cipher text of one block whose deciphered bytes are exactly `last_block`, padding and
    // all, to steer cbc_decrypt's padding check.
    std::vector<std::uint8_t> cipher_of_raw_block(const Block& last_block) const {
        Block x{};
        // CBC decryption deciphers the block and then XORs it with the IV, so the IV is mixed in
        // beforehand to cancel out. For a wanted first byte of 0x41 and an IV byte of 0xf0, 0xb1
        // is enciphered, and 0xb1 ^ 0xf0 gives 0x41 again.
        for (std::size_t i = 0; i < 32; ++i) x[i] = last_block[i] ^ iv_[i];
        Rijndael256(key_).encrypt_block(x, x);
        return {x.begin(), x.end()};
    }
};

TEST_F(Rijndael256Cbc, RoundTripsEveryLengthAndAlwaysPads) {
    std::mt19937_64 rng(11);
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 100; ++n) lengths.push_back(n);
    // One length that fills its blocks exactly and one that runs a single byte over.
    lengths.push_back(4096);
    lengths.push_back(4097);
    for (std::size_t n : lengths) {
        const auto plain = crypto_test::pseudo_random_bytes(rng, n);
        const auto cipher = cbc_encrypt(key_, iv_, plain);
        // Padding adds 1 to 32 bytes, never none: 31 bytes give 32, but 32 bytes give 64, and
        // empty input still gives one block.
        ASSERT_EQ(cipher.size(), 32 * (n / 32 + 1)) << n;
        const auto back = cbc_decrypt(key_, iv_, cipher);
        ASSERT_TRUE(back) << n << ": " << back.error();
        ASSERT_EQ(back.value(), plain) << n;
    }
}

// Round trips alone cannot see chaining faults that cancel out (e.g. chaining on the plain text
// on both sides), so check the CBC relation against the block cipher directly.
TEST_F(Rijndael256Cbc, ChainsEachBlockOnThePreviousCipherBlock) {
    std::mt19937_64 rng(5);
    const auto plain = crypto_test::pseudo_random_bytes(rng, 64);  // two blocks plus a pad block
    const auto cipher = cbc_encrypt(key_, iv_, plain);
    ASSERT_EQ(cipher.size(), 96u);

    const Rijndael256 block(key_);
    // The first block has no cipher block before it, so the IV takes that place.
    std::vector<std::uint8_t> previous = iv_;
    for (std::size_t b = 0; b < 3; ++b) {
        Block x{};
        for (std::size_t i = 0; i < 32; ++i) {
            // 64 bytes leave no gap to fill, so the third block is all padding: 32 bytes of value
            // 32.
            const std::uint8_t p = b < 2 ? plain[32 * b + i] : 32;  // full block of pad bytes
            x[i] = p ^ previous[i];
        }
        block.encrypt_block(x, x);
        const std::vector<std::uint8_t> got(cipher.begin() + 32 * b, cipher.begin() + 32 * b + 32);
        EXPECT_EQ(got, std::vector<std::uint8_t>(x.begin(), x.end())) << "block " << b;
        // Chains on the block cbc_encrypt really produced, so one wrong block is reported by
        // itself and does not upset the check of those after it.
        previous = got;
    }
}

TEST_F(Rijndael256Cbc, RejectsCipherTextThatIsNotWholeBlocks) {
    // Zero is a multiple of 32 but still refused, because padded cipher text has at least one
    // block.
    for (std::size_t size : {0u, 1u, 31u, 33u, 63u, 95u}) {
        const auto result = cbc_decrypt(key_, iv_, std::vector<std::uint8_t>(size));
        ASSERT_FALSE(result) << size;
        EXPECT_NE(result.error().find("whole number of 32-byte blocks"), std::string::npos)
            << result.error();
    }
}

// `last_block` is the deciphered block with its padding still on, and `expected_length` is how
// many of its bytes remain as text.
struct PaddingCase {
    const char* name;
    Block last_block;
    int expected_length;  // -1 when the padding must be rejected
};

Block filled(std::uint8_t value) {
    Block b;
    b.fill(value);
    return b;
}

// Overwrites the end of its own copy of the block; `tail` may be at most 32 bytes long.
Block with_tail(Block b, std::initializer_list<std::uint8_t> tail) {
    std::copy(tail.begin(), tail.end(), b.end() - tail.size());
    return b;
}

TEST_F(Rijndael256Cbc, ChecksPkcs7Padding) {
    const Block text = filled(0x41);
    // The last byte claims 32 pad bytes, and only the very first one is wrong. A check that
    // stopped short of the whole block would accept it.
    Block full_pad_bad_first = filled(32);
    full_pad_bad_first[0] = 0x00;
    // The last byte says how many bytes to strip, and all of those must equal it. Five 4s lose
    // only four, so 28 bytes remain and the first 4 counts as text. In {2, 3, 3} the last byte
    // claims three, but the first of them is 2. Values of 0 and above 32 are never valid.
    const PaddingCase cases[] = {
        {"one pad byte", with_tail(text, {1}), 31},
        {"a whole block of padding", filled(32), 0},
        {"pad bytes preceded by a byte equal to the pad", with_tail(text, {4, 4, 4, 4, 4}), 28},
        {"pad byte 0", with_tail(text, {0}), -1},
        {"pad byte 33", filled(33), -1},
        {"pad byte 0xFF", filled(0xFF), -1},
        {"pad bytes not all equal", with_tail(text, {2, 3, 3}), -1},
        {"the farthest pad byte differs", full_pad_bad_first, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = cbc_decrypt(key_, iv_, cipher_of_raw_block(c.last_block));
        if (c.expected_length < 0) {
            ASSERT_FALSE(result);
            EXPECT_NE(result.error().find("bad padding"), std::string::npos) << result.error();
        } else {
            ASSERT_TRUE(result) << result.error();
            EXPECT_EQ(result.value(),
                      std::vector<std::uint8_t>(c.last_block.begin(),
                                                c.last_block.begin() + c.expected_length));
        }
    }
}

TEST_F(Rijndael256Cbc, RejectsKeyOrIvOfTheWrongSize) {
    const std::vector<std::uint8_t> short_one(16);
    // 16 bytes would suit AES, whose block is that long, but here both key and IV must have 32.
    EXPECT_THROW(cbc_encrypt(short_one, iv_, {}), std::invalid_argument);
    EXPECT_THROW(cbc_encrypt(key_, short_one, {}), std::invalid_argument);
    // The cipher text is one whole block, so its length cannot be the reason for the refusal.
    EXPECT_THROW(cbc_decrypt(short_one, iv_, std::vector<std::uint8_t>(32)), std::invalid_argument);
    EXPECT_THROW(cbc_decrypt(key_, short_one, std::vector<std::uint8_t>(32)),
                 std::invalid_argument);
}

}  // namespace
