#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace EncryptStringSample {

/// Thrown by StringCipher::Decrypt for text it cannot open; `reason()` tells the kind of fault,
/// `what()` describes it for logs.
class CipherError : public std::runtime_error {
  public:
    enum class Reason {
        NotBase64,     ///< The text is not valid Base64.
        TooShort,      ///< Fewer than salt + IV + one block (96 bytes) once decoded.
        PartialBlock,  ///< The cipher part is not a whole number of 32-byte blocks.
        BadPadding,    ///< Wrong pass phrase or damaged text.
    };

    /// `message` is the full text returned by what().
    CipherError(Reason reason, const std::string& message)
        : std::runtime_error(message), reason_(reason) {}

    /// The kind of fault.
    Reason reason() const noexcept { return reason_; }

  private:
    Reason reason_;
};

/// Pass-phrase encryption of strings into self-contained Base64 documents:
/// Base64(salt ‖ IV ‖ Rijndael-256-CBC-PKCS7(text)), key = PBKDF2-HMAC-SHA1(pass phrase, salt).
/// Stateless; every member is static and thread-safe.
class StringCipher {
  public:
    /// Key, block, salt and IV size in bits (each is Keysize / 8 = 32 bytes).
    static constexpr int Keysize = 256;
    /// PBKDF2 iteration count used for every key.
    static constexpr int DerivationIterations = 1000;

    StringCipher() = delete;

    /// Encrypts the bytes of `plainText` (UTF-8) under `passPhrase` (UTF-8 bytes) with a fresh
    /// random salt and IV; returns a new Base64 document, so two calls never give the same text.
    /// Throws std::runtime_error only if the system random generator fails.
    static std::string Encrypt(const std::string& plainText, const std::string& passPhrase);

    /// Opens a document made by Encrypt (white space in the Base64 is ignored); returns the
    /// original bytes. Throws CipherError if the text is not Base64, too short, not whole
    /// blocks, or its padding is wrong (which is how a wrong pass phrase usually shows; about
    /// 1 in 256 wrong pass phrases passes the check and yields garbage instead).
    static std::string Decrypt(const std::string& cipherText, const std::string& passPhrase);

    /// Returns 32 new bytes from the system's cryptographic generator; throws
    /// std::runtime_error if it fails.
    static std::array<std::uint8_t, Keysize / 8> Generate256BitsOfRandomEntropy();
};

}  // namespace EncryptStringSample
