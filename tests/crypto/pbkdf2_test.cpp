#include "platform/crypto/pbkdf2.h"

#include <gtest/gtest.h>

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
