#include "platform/crypto/random.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace platform::crypto {

void fill_random(std::span<std::uint8_t> out) {
    // RAND_bytes takes an int count, so very large buffers go in pieces.
    while (!out.empty()) {
        const std::size_t chunk = std::min<std::size_t>(out.size(), INT_MAX);
        if (RAND_bytes(out.data(), static_cast<int>(chunk)) != 1) {
            throw std::runtime_error("random: OpenSSL RAND_bytes failed");
        }
        out = out.subspan(chunk);
    }
}

std::vector<std::uint8_t> random_bytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    fill_random(bytes);
    return bytes;
}

}  // namespace platform::crypto
