#include "platform/crypto/base64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/crypto/test_bytes.h"

namespace {

using crypto_test::bytes_of;
namespace base64 = platform::crypto::base64;

struct Vector {
    std::string plain;
    std::string encoded;
};

// RFC 4648, section 10.
const Vector kRfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64, EncodesRfc4648Vectors) {
    for (const auto& v : kRfcVectors) {
        SCOPED_TRACE(v.plain);
        EXPECT_EQ(base64::encode(bytes_of(v.plain)), v.encoded);
    }
}

TEST(Base64, DecodesRfc4648Vectors) {
    for (const auto& v : kRfcVectors) {
        SCOPED_TRACE(v.encoded);
        const auto decoded = base64::decode(v.encoded);
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_EQ(decoded.value(), bytes_of(v.plain));
    }
}

// Every byte value in every position of a group, at every tail length, so a wrong shift or mask
// on high bits cannot hide behind ASCII-only vectors.
TEST(Base64, RoundTripsAllByteValuesAtEveryLength) {
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    std::mt19937_64 rng(7);
    for (std::size_t length = 0; length <= 260; ++length) {
        std::vector<std::uint8_t> data = crypto_test::pseudo_random_bytes(rng, length);
        if (length == 256) data = all;
        const std::string text = base64::encode(data);
        ASSERT_EQ(text.size(), (length + 2) / 3 * 4);
        const auto decoded = base64::decode(text);
        ASSERT_TRUE(decoded) << "length " << length << ": " << decoded.error();
        ASSERT_EQ(decoded.value(), data) << "length " << length;
    }
}

TEST(Base64, IgnoresAsciiWhiteSpaceAnywhere) {
    const Vector cases[] = {
        {"foobar", "Zm9v\nYmFy"},    // wrapped line
        {"foobar", "Zm9vYmFy\r\n"},  // trailing line break
        {"fooba", " Zm9v\tYmE= "},   // leading and trailing blanks
        {"foob", "Zm9vYg=\n="},      // even between the pad characters
        {"f", "\vZ\fg=="},           // vertical tab and form feed
        {"", " \t\r\n\v\f"},         // nothing but white space
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        const auto decoded = base64::decode(c.encoded);
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_EQ(decoded.value(), bytes_of(c.plain));
    }
}

// Long texts are read a group of four at a time and everything else one character at a time;
// a blank or a bad character at any position, and so at any alignment to a group, must read
// the same as it does anywhere else.
TEST(Base64, OneCharacterReadsTheSameAtEveryPosition) {
    std::mt19937_64 rng(11);
    for (std::size_t length : {22u, 23u, 24u}) {  // two pads, one pad, none
        const auto data = crypto_test::pseudo_random_bytes(rng, length);
        const std::string text = base64::encode(data);
        for (std::size_t at = 0; at <= text.size(); ++at) {
            SCOPED_TRACE("length " + std::to_string(length) + ", at " + std::to_string(at));
            std::string spaced = text;
            spaced.insert(at, 1, at % 2 ? '\n' : ' ');
            const auto decoded = base64::decode(spaced);
            ASSERT_TRUE(decoded) << decoded.error();
            EXPECT_EQ(decoded.value(), data);

            std::string broken = text;
            broken.insert(at, 1, '*');
            const auto refused = base64::decode(broken);
            ASSERT_FALSE(refused);
            EXPECT_NE(refused.error().find("0x2A at offset " + std::to_string(at)),
                      std::string::npos)
                << refused.error();
        }
    }
}

struct Malformed {
    std::string text;
    std::string error;  // a phrase the error message must contain
};

TEST(Base64, RejectsMalformedTextNamingTheFault) {
    using namespace std::string_literals;
    const Malformed cases[] = {
        {"Zm9v!mFy", "invalid character 0x21 at offset 4"},
        {"Zm9v\0mFy"s, "invalid character 0x00"},
        {"Zm9vYm\xC3\xA9", "invalid character 0xC3"},  // non-ASCII
        {"Zm-_", "invalid character 0x2D"},            // URL-safe alphabet is not ours
        {"Zm9vY", "multiple of 4"},
        {"Zg=", "multiple of 4"},
        {"Zm9vYg", "multiple of 4"},  // padding left off
        {"Zg==Zg==", "data after padding"},
        {"Zm=v", "data after padding"},
        {"=Zm9", "data after padding"},
        {"Z===", "3 padding characters"},
        {"====", "4 padding characters"},
        {"Zh==", "non-zero bits"},  // would also read as "f"
        {"Zm9=", "non-zero bits"},  // would also read as "fo"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto decoded = base64::decode(c.text);
        ASSERT_FALSE(decoded);
        EXPECT_NE(decoded.error().find(c.error), std::string::npos) << decoded.error();
    }
}

}  // namespace
