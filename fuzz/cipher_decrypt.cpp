// Arbitrary bytes into StringCipher::Decrypt: every input must end in a text or a CipherError,
// never a crash, another exception, or a leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ads/sdk/string_cipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const std::string plain = EncryptStringSample::StringCipher::Decrypt(text, "fuzz pass");
        // A text that passed the padding check is at most the cipher part less one pad byte.
        if (plain.size() + 64 + 1 > size) __builtin_trap();
    } catch (const EncryptStringSample::CipherError&) {
        // The expected way to turn down bad input.
    }
    return 0;
}
