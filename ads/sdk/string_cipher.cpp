#include "ads/sdk/string_cipher.h"

#include <openssl/crypto.h>

#include <span>
#include <vector>

#include "platform/crypto/base64.h"
#include "platform/crypto/pbkdf2.h"
#include "platform/crypto/random.h"
#include "platform/crypto/rijndael256.h"

namespace EncryptStringSample {
namespace {

namespace crypto = platform::crypto;

constexpr std::size_t kBytes = StringCipher::Keysize / 8;
// Salt, then IV, then at least one cipher block.
constexpr std::size_t kSaltOffset = 0;
constexpr std::size_t kIvOffset = kSaltOffset + kBytes;
constexpr std::size_t kCipherOffset = kIvOffset + kBytes;
// With 32-byte parts the IV starts at 32, the cipher part at 64, and the shortest document has 96
// bytes. PKCS7 padding adds at least one byte, so even an empty text fills one block.
constexpr std::size_t kMinimumSize = kCipherOffset + kBytes;

// The view borrows the string's storage, so the string must outlive it unchanged.
std::span<const std::uint8_t> bytes_of(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

StringCipher::KeyDerivation key_derivation = nullptr;

// Holds a derived key and wipes it when done, on every exit path.
struct DerivedKey {
    std::vector<std::uint8_t> bytes;
    DerivedKey(const std::string& pass_phrase, std::span<const std::uint8_t> salt)
        : bytes(key_derivation ? key_derivation(bytes_of(pass_phrase), salt)
                               : StringCipher::DeriveKey(bytes_of(pass_phrase), salt)) {}
    ~DerivedKey() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
    DerivedKey(const DerivedKey&) = delete;
    DerivedKey& operator=(const DerivedKey&) = delete;
};

// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above U+10FFFF. A wrong
// key deciphers to random bytes, and 31 of them form such a text less than once in 10^7.
bool is_utf8(std::span<const std::uint8_t> bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint8_t low = 0x80, high = 0xbf;  // bounds of the byte after the lead
        // Two-byte leads begin at C2 because C0 and C1 could only start overlong forms; they and
        // stray continuation bytes end in the last branch.
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            // These leads narrow the second byte: E0 80 80 would be an overlong zero, ED A0 80 the
            // surrogate U+D800, and F4 90 80 80 the value U+110000.
            if (lead == 0xe0) low = 0xa0;
            if (lead == 0xed) high = 0x9f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            if (lead == 0xf0) low = 0x90;
            if (lead == 0xf4) high = 0x8f;
        } else {
            return false;
        }
        // Refuses a sequence cut off by the end before its later bytes are read. The loop keeps i
        // below the size, so the subtraction cannot wrap.
        if (bytes.size() - i < length) return false;
        if (bytes[i + 1] < low || bytes[i + 1] > high) return false;
        for (std::size_t k = 2; k < length; ++k)
            if (bytes[i + k] < 0x80 || bytes[i + k] > 0xbf) return false;
        i += length;
    }
    return true;
}

// One error for both checks: which of them caught a wrong key tells the reader nothing.
[[noreturn]] void throw_wrong_pass_phrase() {
    throw CipherError::wrong_pass_phrase();
}

}  // namespace

std::vector<std::uint8_t> StringCipher::DeriveKey(std::span<const std::uint8_t> passPhrase,
                                                  std::span<const std::uint8_t> salt) {
    return crypto::pbkdf2_hmac_sha1(passPhrase, salt, DerivationIterations, kBytes);
}

void StringCipher::SetKeyDerivation(KeyDerivation derive) {
    key_derivation = derive;
}

std::string StringCipher::Encrypt(const std::string& plainText, const std::string& passPhrase) {
    const auto salt = Generate256BitsOfRandomEntropy();
    const auto iv = Generate256BitsOfRandomEntropy();
    const DerivedKey key(passPhrase, salt);
    const std::vector<std::uint8_t> cipher =
        crypto::cbc_encrypt(key.bytes, iv, bytes_of(plainText));

    std::vector<std::uint8_t> document;
    document.reserve(kCipherOffset + cipher.size());
    // Salt and IV are stored in the clear because Decrypt needs them before it can decipher
    // anything. The order must match the offsets it cuts at: a 5-byte text is padded to 32, giving
    // 32 + 32 + 32 = 96 bytes.
    document.insert(document.end(), salt.begin(), salt.end());
    document.insert(document.end(), iv.begin(), iv.end());
    document.insert(document.end(), cipher.begin(), cipher.end());
    return crypto::base64::encode(document);
}

std::string StringCipher::Decrypt(const std::string& cipherText, const std::string& passPhrase) {
    auto decoded = crypto::base64::decode(cipherText);
    if (!decoded) {
        throw CipherError(CipherError::Reason::NotBase64,
                          "StringCipher: cipher text is not Base64 (" + decoded.error() + ")");
    }
    const std::vector<std::uint8_t> document = std::move(decoded).value();
    // This has to precede the subtraction below, where fewer than 64 bytes would make the unsigned
    // cipher_size wrap to a huge value.
    if (document.size() < kMinimumSize) {
        throw CipherError(CipherError::Reason::TooShort,
                          "StringCipher: cipher text holds " + std::to_string(document.size()) +
                              " bytes, fewer than salt, IV and one block (" +
                              std::to_string(kMinimumSize) + ")");
    }
    const std::size_t cipher_size = document.size() - kCipherOffset;
    // A document of 100 bytes leaves 36 for the cipher part, and 36 % 32 = 4, so it is refused
    // here.
    if (cipher_size % kBytes != 0) {
        throw CipherError(CipherError::Reason::PartialBlock,
                          "StringCipher: cipher part of " + std::to_string(cipher_size) +
                              " bytes is not a whole number of " + std::to_string(kBytes) +
                              "-byte blocks");
    }

    // The salt, IV and cipher spans all point into document, which must stay alive until
    // deciphering is done.
    const std::span<const std::uint8_t> all(document);
    const DerivedKey key(passPhrase, all.subspan(kSaltOffset, kBytes));
    auto plain =
        crypto::cbc_decrypt(key.bytes, all.subspan(kIvOffset, kBytes), all.subspan(kCipherOffset));
    // Lengths were checked above, so only the padding can be at fault here.
    if (!plain) throw_wrong_pass_phrase();
    const std::vector<std::uint8_t>& bytes = plain.value();
    if (!is_utf8(bytes)) throw_wrong_pass_phrase();
    return std::string(bytes.begin(), bytes.end());
}

std::array<std::uint8_t, StringCipher::Keysize / 8> StringCipher::Generate256BitsOfRandomEntropy() {
    std::array<std::uint8_t, Keysize / 8> bytes;
    crypto::fill_random(bytes);
    return bytes;
}

}  // namespace EncryptStringSample
