// A processor family without AES instructions we drive: decrypt_blocks uses the table code.
#if !defined(__x86_64__) && !defined(__i386__) && !defined(__aarch64__)

#include "platform/crypto/rijndael256_instructions.h"

namespace platform::crypto::detail {

const char* aes_instructions() {
    return nullptr;
}

void decrypt_blocks_instructions(const std::uint32_t*, const std::uint8_t*, std::uint8_t*,
                                 std::size_t) {}

}  // namespace platform::crypto::detail

#endif
