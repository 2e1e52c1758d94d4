/*
 * Pins the pass-phrase cipher from both sides: a fixed document made elsewhere must open, and a
 * fresh document is taken apart with the lower-level Base64, PBKDF2 and Rijndael calls. The raw
 * document is 32 bytes of salt, 32 of IV, then whole 32-byte cipher blocks, and the size and
 * damage tests count on those offsets. Refusals go through one helper that turns the thrown
 * CipherError into its reason. A wrong key, broken padding and decrypted bytes that are not UTF-8
 * are all expected to give the same reason, BadPadding.
 */
#include "ads/sdk/string_cipher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/crypto/base64.h"
#include "platform/crypto/pbkdf2.h"
#include "platform/crypto/rijndael256.h"
#include "tests/crypto/padding_near_miss.h"
#include "tests/crypto/test_bytes.h"

namespace {

using EncryptStringSample::CipherError;
using EncryptStringSample::StringCipher;
using Bytes = std::vector<std::uint8_t>;
namespace base64 = platform::crypto::base64;

// Made with other tools (Node's PBKDF2, a JavaScript Rijndael and Node's Base64) from salt
// 00..1f and IV a0..bf, so it pins the document layout and key derivation, not only the round
// trip. Two cipher blocks: 49 text bytes and 15 pad bytes.
const std::string kPassPhrase = "correct horse battery staple";
const std::string kPlain = "Route 42 departs 07:15 \u2014 Gr\u00fc\u00dfe aus K\u00f6ln \U0001F68C";
const std::string kDocument =
    "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh+goaKjpKWmp6ipqqusra6vsLGys7S1tre4ubq7vL2+v+sOd7pm"
    "vNJs6mUS94c08BT4U0bG4QcBD+jymZvSIlhRE3DeVS4bGOnsDAq+VAoXsQoY8foPrKZq3nEWcwSmX90=";

Bytes decode(const std::string& text) {
    return base64::decode(text).value();
}

// Gives the reason Decrypt refused the text. If Decrypt returns normally, the failure recorded
// here fails the test by itself, so the NotBase64 returned afterwards is a filler and can't let a
// NotBase64 expectation pass.
CipherError::Reason reason_of_decrypt(const std::string& text, const std::string& pass) {
    try {
        StringCipher::Decrypt(text, pass);
    } catch (const CipherError& e) {
        EXPECT_NE(std::string(e.what()), "");
        return e.reason();
    }
    ADD_FAILURE() << "Decrypt accepted the text";
    return CipherError::Reason::NotBase64;
}

TEST(StringCipher, DecryptsADocumentMadeByOtherTools) {
    EXPECT_EQ(StringCipher::Decrypt(kDocument, kPassPhrase), kPlain);

    // Stored documents may be wrapped at 76 columns and end in a line break.
    std::string wrapped;
    // 128 raw bytes make 172 Base64 characters, so the loop yields lines of 76, 76 and 20, each
    // ended by CR LF, the last one too.
    for (std::size_t i = 0; i < kDocument.size(); i += 76) {
        wrapped += kDocument.substr(i, 76) + "\r\n";
    }
    EXPECT_EQ(StringCipher::Decrypt(wrapped, kPassPhrase), kPlain);
}

TEST(StringCipher, EncryptLaysOutSaltIvAndCipherText) {
    const std::string document = StringCipher::Encrypt(kPlain, kPassPhrase);
    const Bytes raw = decode(document);
    ASSERT_EQ(raw.size(), 64u + 64u);  // salt, IV, two blocks

    const std::span<const std::uint8_t> all(raw);
    // The salt is read from the document itself, so this repeats the derivation Decrypt has to do:
    // 1000 rounds of HMAC-SHA1 giving a 32-byte key. The IV is bytes 32 to 63 and the cipher text
    // starts at 64.
    const Bytes key = platform::crypto::pbkdf2_hmac_sha1(crypto_test::bytes_of(kPassPhrase),
                                                         all.subspan(0, 32), 1000, 32);
    const auto plain = platform::crypto::cbc_decrypt(key, all.subspan(32, 32), all.subspan(64));
    ASSERT_TRUE(plain) << plain.error();
    EXPECT_EQ(plain.value(), crypto_test::bytes_of(kPlain));
}

struct RoundTrip {
    const char* name;
    std::string plain;
    std::string pass;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name; without it
// a failure would show the struct as raw bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

class StringCipherRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(StringCipherRoundTrip, DecryptReturnsTheEncryptedText) {
    const auto& c = GetParam();
    const std::string document = StringCipher::Encrypt(c.plain, c.pass);
    // Padding adds 1 to 32 bytes, so a text that fills its block gets a whole extra one: 31 bytes
    // give 64 + 32 = 96, while 32 bytes give 64 + 64 = 128. The empty text still takes one block.
    EXPECT_EQ(decode(document).size(), 64 + 32 * (c.plain.size() / 32 + 1));
    EXPECT_EQ(StringCipher::Decrypt(document, c.pass), c.plain);
}

// Numbered entries keep the blocks from repeating. The loop stops at the first entry that reaches
// 5000 bytes, so the text ends a little over, at 5002.
std::string long_text() {
    std::string s;
    for (int i = 0; s.size() < 5000; ++i) s += "Stop " + std::to_string(i) + ": Hauptbahnhof; ";
    return s;
}

using namespace std::string_literals;
// The s suffix on the embedded NUL case keeps all 12 bytes; a plain literal would end at the NUL
// and test just "before". The case names become part of the test names, so they must be unique and
// hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, StringCipherRoundTrip,
    ::testing::Values(RoundTrip{"empty", "", "pass"}, RoundTrip{"one_byte", "x", "pass"},
                      RoundTrip{"one_short_of_a_block", std::string(31, 'a'), "pass"},
                      RoundTrip{"exactly_one_block", std::string(32, 'a'), "pass"},
                      RoundTrip{"multi_byte_utf8", "Fahrkarte \u00e0 \u6771\u4eac \U0001F68C",
                                "pass"},
                      RoundTrip{"embedded_nul", "before\0after"s, "pass"},
                      RoundTrip{"several_kilobytes", long_text(), "pass"},
                      RoundTrip{"empty_pass_phrase", "text", ""},
                      RoundTrip{"utf8_pass_phrase", "text", "p\u00e4ss \u9375"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StringCipher, WrongPassPhraseFailsThePaddingCheck) {
    // Known to fail for this fixed document; a wrong key passes by chance about 1 time in 256.
    EXPECT_EQ(reason_of_decrypt(kDocument, "correct horse battery stapler"),
              CipherError::Reason::BadPadding);
    EXPECT_EQ(reason_of_decrypt(kDocument, ""), CipherError::Reason::BadPadding);
}

// Each round has a new salt and IV, so a wrong key meets fresh random-looking bytes. With a 1 in
// 256 chance each, about 7.5% of runs have a round where the padding happens to fit, and that
// round must be refused with BadPadding too.
TEST(StringCipher, WrongPassPhraseNeverGivesBackTheText) {
    for (int i = 0; i < 20; ++i) {
        const std::string document = StringCipher::Encrypt(kPlain, kPassPhrase);
        EXPECT_EQ(reason_of_decrypt(document, kPassPhrase + "!"), CipherError::Reason::BadPadding);
    }
}

TEST(StringCipher, AWrongPassPhraseThatPassesThePaddingCheckIsRefusedAllTheSame) {
    const std::string wrong = kPassPhrase + "!";
    // The reference message comes from the fixed document, whose outcome with this wrong phrase is
    // the same on every run. If Decrypt threw nothing, the string would stay empty and the
    // assertion below would stop the test.
    std::string padding_failure;
    try {
        StringCipher::Decrypt(kDocument, wrong);
    } catch (const CipherError& e) {
        padding_failure = e.what();
    }
    ASSERT_FALSE(padding_failure.empty());
    // One block, where the fewest random bytes are left to judge, and a long text.
    for (const std::string& plain : {std::string("x"), kPlain, long_text()}) {
        SCOPED_TRACE(plain.substr(0, 20));
        const std::string document = crypto_test::padding_near_miss(plain, kPassPhrase, wrong);
        ASSERT_FALSE(document.empty());
        // Shows that the document is sound for the right phrase, so the refusal below comes from
        // the wrong phrase and not from a broken document.
        EXPECT_EQ(StringCipher::Decrypt(document, kPassPhrase), plain);
        try {
            const std::string garbage = StringCipher::Decrypt(document, wrong);
            ADD_FAILURE() << "a wrong pass phrase opened the text to " << garbage.size()
                          << " bytes";
        } catch (const CipherError& e) {
            EXPECT_EQ(e.reason(), CipherError::Reason::BadPadding);
            // One side is a std::string, so this compares the characters of the messages, not two
            // pointers. A caller can't tell from reason or message which check refused the text.
            EXPECT_EQ(e.what(), padding_failure) << "the same error as a padding failure";
        }
    }
}

TEST(StringCipher, DecryptGivesBackOnlyUtf8Text) {
    struct Case {
        const char* name;
        std::string bytes;
        // True when Decrypt must hand the bytes back, false when it must refuse them.
        bool text;
    };
    // The cases sit on both sides of the UTF-8 limits: F4 8F BF BF is U+10FFFF and passes, F4 90
    // 80 80 would be U+110000 and fails. The lead byte case is split into two literals because a
    // hex escape takes every hex digit after it, and the "a" would be read as part of it.
    const Case cases[] = {
        {"ASCII with a NUL", "a\0b"s, true},
        {"two, three and four bytes", "\u00e9 \u20ac \U0001F68C", true},
        {"the last code point", "\xf4\x8f\xbf\xbf", true},
        {"a lone continuation byte", "\x80", false},
        {"a byte never in UTF-8", "ok\xff", false},
        {"an overlong slash", "\xc0\xaf", false},
        {"an overlong three-byte form", "\xe0\x80\xaf", false},
        {"a surrogate half", "\xed\xa0\x80", false},
        {"above the last code point", "\xf4\x90\x80\x80", false},
        {"a lead byte followed by ASCII",
         "\xc3"
         "a",
         false},
        {"a sequence cut short at the end", "ok\xe2\x82", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Encrypt takes these bytes as they come, even when they are not text; the refusal has to
        // come from Decrypt.
        const std::string document = StringCipher::Encrypt(c.bytes, kPassPhrase);
        if (c.text) {
            EXPECT_EQ(StringCipher::Decrypt(document, kPassPhrase), c.bytes);
        } else {
            EXPECT_EQ(reason_of_decrypt(document, kPassPhrase), CipherError::Reason::BadPadding);
        }
    }
}

struct Malformed {
    const char* name;
    std::string text;
    CipherError::Reason reason;
};

std::string encoded_zeros(std::size_t count) {
    // Parentheses matter here: they make count zero bytes, whereas braces would ask for a list
    // holding count as its one element.
    return base64::encode(Bytes(count));
}

// Flips the lowest bit of the byte that CBC XORs onto the final pad byte, so the pad length
// changes while the other pad bytes stay: a sure padding failure.
std::string damaged_document() {
    Bytes raw = decode(kDocument);
    // The raw document has 128 bytes, so this is byte 95, the last of the first cipher block. The
    // final pad byte turns from 15 into 14 while its neighbours still say 15.
    raw[raw.size() - 33] ^= 0x01;
    return base64::encode(raw);
}

TEST(StringCipher, RejectsMalformedTextWithTheRightReason) {
    using R = CipherError::Reason;
    // The smallest document is 64 + 32 = 96 bytes. 95 bytes are both too short and not whole
    // blocks, and TooShort must win; from 97 on the remainder decides. Empty text is valid Base64
    // for zero bytes, so it counts as too short and not as badly encoded.
    const Malformed cases[] = {
        {"not Base64", "this is not base64!", R::NotBase64},
        {"Base64 with a bad length", kDocument.substr(1), R::NotBase64},
        {"empty", "", R::TooShort},
        {"salt and IV only", encoded_zeros(64), R::TooShort},
        {"one byte short of a block", encoded_zeros(95), R::TooShort},
        {"one byte past a block", encoded_zeros(97), R::PartialBlock},
        {"one byte short of two blocks", encoded_zeros(127), R::PartialBlock},
        {"damaged cipher text", damaged_document(), R::BadPadding},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reason_of_decrypt(c.text, kPassPhrase), c.reason);
    }
}

TEST(StringCipher, EachEncryptionUsesFreshSaltAndIv) {
    const Bytes a = decode(StringCipher::Encrypt(kPlain, kPassPhrase));
    const Bytes b = decode(StringCipher::Encrypt(kPlain, kPassPhrase));
    // The std::equal calls below take no end for the second range, so they rely on both documents
    // being long enough.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_FALSE(std::equal(a.begin(), a.begin() + 32, b.begin())) << "same salt";
    EXPECT_FALSE(std::equal(a.begin() + 32, a.begin() + 64, b.begin() + 32)) << "same IV";
    // Salt and IV must come from separate draws; one draw used for both would pass the two checks
    // above.
    EXPECT_FALSE(std::equal(a.begin(), a.begin() + 32, a.begin() + 32)) << "IV equals salt";
    EXPECT_NE(StringCipher::Generate256BitsOfRandomEntropy(),
              StringCipher::Generate256BitsOfRandomEntropy());
}

}  // namespace
