#pragma once
// A wrong pass phrase passes the padding check about once in 256 documents. Tests of what
// happens then cannot wait for chance: this makes such a document on purpose, with a fixed salt
// and the first IV, counting up, under which the wrong key deciphers to well-padded bytes. The
// search is the same every run, so the document is too.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/crypto/base64.h"
#include "platform/crypto/pbkdf2.h"
#include "platform/crypto/rijndael256.h"

namespace crypto_test {

/// `plain` enciphered under `right` in the documents' layout (salt, IV, cipher text, Base64),
/// such that `wrong` gets past the padding check; "" if no IV of the search does that.
inline std::string padding_near_miss(const std::string& plain, const std::string& right,
                                     const std::string& wrong) {
    namespace crypto = platform::crypto;
    auto bytes = [](const std::string& s) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s.data()),
                                             s.size());
    };
    const std::vector<std::uint8_t> salt(32, 0x5a);
    const auto right_key = crypto::pbkdf2_hmac_sha1(bytes(right), salt, 1000, 32);
    const auto wrong_key = crypto::pbkdf2_hmac_sha1(bytes(wrong), salt, 1000, 32);
    std::vector<std::uint8_t> iv(32, 0);
    for (std::uint32_t n = 0; n < (1u << 16); ++n) {
        for (int b = 0; b < 4; ++b) iv[b] = static_cast<std::uint8_t>(n >> (8 * b));
        const auto cipher = crypto::cbc_encrypt(right_key, iv, bytes(plain));
        // Only the last block carries the padding; the one before it is its IV.
        const std::span<const std::uint8_t> all(cipher);
        const auto before_last = cipher.size() > 32 ? all.subspan(cipher.size() - 64, 32)
                                                    : std::span<const std::uint8_t>(iv);
        if (!crypto::cbc_decrypt(wrong_key, before_last, all.last(32))) continue;
        std::vector<std::uint8_t> document(salt);
        document.insert(document.end(), iv.begin(), iv.end());
        document.insert(document.end(), cipher.begin(), cipher.end());
        return crypto::base64::encode(document);
    }
    return "";
}

}  // namespace crypto_test
