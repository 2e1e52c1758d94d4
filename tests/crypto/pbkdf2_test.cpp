#include "platform/crypto/pbkdf2.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <stdexcept>
#include <string>

#include "tests/crypto/test_bytes.h"

namespace {

using crypto_test::bytes_of;
using crypto_test::from_hex;
using platform::crypto::pbkdf2_hmac_sha1;

struct Vector {
    std::string password;
    std::string salt;
    std::uint32_t iterations;
    std::string key_hex;
};

// RFC 6070. The 16777216-iteration vector is left out: it takes seconds and exercises nothing
// the 4096-iteration ones do not.
TEST(Pbkdf2HmacSha1, MatchesRfc6070Vectors) {
    using namespace std::string_literals;
    const Vector cases[] = {
        {"password", "salt", 1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, "4b007901b765489abead49d926f721d065a429c1"},
        // Longer than one SHA-1 output, so a second block is derived and cut.
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        // Embedded NULs must not end the password or salt.
        {"pass\0word"s, "sa\0lt"s, 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& v : cases) {
        SCOPED_TRACE(v.password + " / " + std::to_string(v.iterations));
        const auto expected = from_hex(v.key_hex);
        EXPECT_EQ(
            pbkdf2_hmac_sha1(bytes_of(v.password), bytes_of(v.salt), v.iterations, expected.size()),
            expected);
    }
}

using Bytes = std::vector<std::uint8_t>;

// OpenSSL's own derivation, which wants a non-null pointer even for an empty input.
Bytes openssl_pbkdf2(const Bytes& password, const Bytes& salt, std::uint32_t iterations,
                     std::size_t length) {
    static const std::uint8_t empty = 0;
    Bytes key(length);
    const int ok = PKCS5_PBKDF2_HMAC_SHA1(
        reinterpret_cast<const char*>(password.empty() ? &empty : password.data()),
        static_cast<int>(password.size()), salt.empty() ? &empty : salt.data(),
        static_cast<int>(salt.size()), static_cast<int>(iterations), static_cast<int>(length),
        key.data());
    EXPECT_EQ(ok, 1);
    return key;
}

// OpenSSL's derivation is the independent reference for everything the RFC vectors miss:
// passwords around and beyond one SHA-1 block (hashed first), salts whose length moves the
// first message across a block boundary, and key lengths that cut a block short.
TEST(Pbkdf2HmacSha1, AgreesWithOpenSslAcrossLengthBoundaries) {
    std::mt19937_64 rng(61070);
    const std::size_t password_lengths[] = {0, 1, 20, 55, 56, 63, 64, 65, 119, 200};
    const std::size_t salt_lengths[] = {0, 8, 32, 51, 52, 55, 56, 64, 119, 120};
    std::uniform_int_distribution<std::uint32_t> iterations(1, 40);
    std::uniform_int_distribution<std::size_t> key_length(1, 70);
    for (std::size_t p : password_lengths) {
        for (std::size_t s : salt_lengths) {
            const auto password = crypto_test::pseudo_random_bytes(rng, p);
            const auto salt = crypto_test::pseudo_random_bytes(rng, s);
            const std::uint32_t n = iterations(rng);
            const std::size_t length = key_length(rng);
            SCOPED_TRACE("password " + std::to_string(p) + ", salt " + std::to_string(s) +
                         ", iterations " + std::to_string(n) + ", length " +
                         std::to_string(length));
            EXPECT_EQ(pbkdf2_hmac_sha1(password, salt, n, length),
                      openssl_pbkdf2(password, salt, n, length));
        }
    }
}

// The cipher's own shape: a 32-byte key from a 32-byte salt at 1000 iterations.
TEST(Pbkdf2HmacSha1, AgreesWithOpenSslOnCipherKeys) {
    std::mt19937_64 rng(1000);
    for (int i = 0; i < 4; ++i) {
        const auto password = crypto_test::pseudo_random_bytes(rng, 16 + i);
        const auto salt = crypto_test::pseudo_random_bytes(rng, 32);
        EXPECT_EQ(pbkdf2_hmac_sha1(password, salt, 1000, 32),
                  openssl_pbkdf2(password, salt, 1000, 32));
    }
}

TEST(Pbkdf2HmacSha1, AcceptsEmptyPasswordAndSalt) {
    // An empty pass phrase is legal for callers; it must derive a key, not fail in OpenSSL.
    const auto key = pbkdf2_hmac_sha1({}, {}, 1, 32);
    EXPECT_EQ(key.size(), 32u);
    EXPECT_NE(key, pbkdf2_hmac_sha1(bytes_of("x"), {}, 1, 32));
}

TEST(Pbkdf2HmacSha1, RejectsZeroIterations) {
    EXPECT_THROW(pbkdf2_hmac_sha1(bytes_of("password"), bytes_of("salt"), 0, 20),
                 std::invalid_argument);
}

}  // namespace
