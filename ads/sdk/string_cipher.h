#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace EncryptStringSample {

/// Thrown by StringCipher::Decrypt for text it cannot open; `reason()` tells the kind of fault,
/// `what()` describes it for logs.
class CipherError : public std::runtime_error {
  public:
    enum class Reason {
        NotBase64,     ///< The text is not valid Base64.
        TooShort,      ///< Fewer than salt + IV + one block (96 bytes) once decoded.
        PartialBlock,  ///< The cipher part is not a whole number of 32-byte blocks.
        BadPadding,    ///< Wrong pass phrase or damaged text: bad padding, or plain bytes that
                       ///< are not UTF-8 (the same error either way).
    };

    /// `message` is the full text returned by what().
    CipherError(Reason reason, const std::string& message)
        : std::runtime_error(message), reason_(reason) {}

    /// The kind of fault.
    Reason reason() const noexcept { return reason_; }

    /// The error of a text that opens to the wrong thing: a wrong pass phrase or damaged text.
    /// Every check that catches one throws this, with an optional detail in brackets.
    static CipherError wrong_pass_phrase(const std::string& detail = {}) {
        return CipherError(Reason::BadPadding, "StringCipher: wrong pass phrase or damaged text" +
                                                   (detail.empty() ? "" : " (" + detail + ")"));
    }

  private:
    Reason reason_;
};

/// Pass-phrase encryption of strings into self-contained Base64 documents:
/// Base64(salt ‖ IV ‖ Rijndael-256-CBC-PKCS7(text)), key = PBKDF2-HMAC-SHA1(pass phrase, salt).
/// Stateless; every member is static and thread-safe (SetKeyDerivation aside).
class StringCipher {
  public:
    /// Key, block, salt and IV size in bits (each is Keysize / 8 = 32 bytes).
    static constexpr int Keysize = 256;
    /// PBKDF2 iteration count used for every key.
    static constexpr int DerivationIterations = 1000;

    StringCipher() = delete;

    /// Encrypts the bytes of `plainText` (UTF-8) under `passPhrase` (UTF-8 bytes) with a fresh
    /// random salt and IV; returns a new Base64 document, so two calls never give the same text.
    /// Decrypt gives back only UTF-8 text, so bytes that are not UTF-8 do not come back.
    /// Throws std::runtime_error only if the system random generator fails.
    static std::string Encrypt(const std::string& plainText, const std::string& passPhrase);

    /// Opens a document made by Encrypt (white space in the Base64 is ignored); returns the
    /// original text. Throws CipherError if the text is not Base64, too short, not whole
    /// blocks, or deciphers to bytes that are not a padded UTF-8 text. A wrong pass phrase
    /// passes the padding check about 1 time in 256; requiring UTF-8 as well turns those
    /// garbage texts away too, with the same error (a random last block forms UTF-8 less
    /// than once in 10^7, so even a one-block text slips through below once in 10^10).
    static std::string Decrypt(const std::string& cipherText, const std::string& passPhrase);

    /// The key of a pass phrase and a salt: PBKDF2-HMAC-SHA1 over DerivationIterations.
    static std::vector<std::uint8_t> DeriveKey(std::span<const std::uint8_t> passPhrase,
                                               std::span<const std::uint8_t> salt);
    using KeyDerivation = std::vector<std::uint8_t> (*)(std::span<const std::uint8_t> passPhrase,
                                                        std::span<const std::uint8_t> salt);
    /// Where Encrypt and Decrypt get their keys (nullptr: DeriveKey). A tool that opens the
    /// same documents over and over may remember keys in front of DeriveKey; the game does not.
    /// Set it before any cipher call, not while one runs.
    static void SetKeyDerivation(KeyDerivation derive);

    /// Returns 32 new bytes from the system's cryptographic generator; throws
    /// std::runtime_error if it fails.
    static std::array<std::uint8_t, Keysize / 8> Generate256BitsOfRandomEntropy();
};

}  // namespace EncryptStringSample
