// CBC mode with PKCS #7 padding over Rijndael256; declared in rijndael256.h.
#include <openssl/crypto.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/crypto/rijndael256.h"

namespace platform::crypto {
namespace {

constexpr std::size_t kBlock = Rijndael256::kBlockSize;
using BlockIn = std::span<const std::uint8_t, kBlock>;
using BlockOut = std::span<std::uint8_t, kBlock>;

void check_iv(std::span<const std::uint8_t> iv) {
    if (iv.size() != kBlock) {
        throw std::invalid_argument("rijndael256-cbc: IV must be 32 bytes, got " +
                                    std::to_string(iv.size()));
    }
}

// Returns 1 when a < b, else 0, for values below 2^31, without a branch.
std::uint32_t less_than(std::uint32_t a, std::uint32_t b) {
    return (a - b) >> 31;
}

// Returns 1 when the bytes differ, else 0, without a branch.
std::uint32_t differs(std::uint8_t a, std::uint8_t b) {
    return (std::uint32_t{static_cast<std::uint8_t>(a ^ b)} + 0xFF) >> 8;
}

// Checks the PKCS #7 tail of a deciphered text without branching on its bytes, so the time taken
// does not tell which byte was wrong. Returns the pad length, or 0 when the padding is bad.
std::size_t pad_length(std::span<const std::uint8_t> plain) {
    const std::uint8_t pad = plain.back();
    std::uint32_t bad = 1 ^ differs(pad, 0);
    bad |= less_than(kBlock, pad);
    for (std::uint32_t k = 0; k < kBlock; ++k) {
        bad |= less_than(k, pad) & differs(plain[plain.size() - 1 - k], pad);
    }
    return pad & (bad - 1);  // bad is 0 or 1, so bad - 1 is all ones or zero.
}

}  // namespace

std::vector<std::uint8_t> cbc_encrypt(std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> plain) {
    const Rijndael256 cipher(key);
    check_iv(iv);

    const std::size_t pad = kBlock - plain.size() % kBlock;
    std::vector<std::uint8_t> out(plain.size() + pad, static_cast<std::uint8_t>(pad));
    std::copy(plain.begin(), plain.end(), out.begin());

    const std::uint8_t* chain = iv.data();
    for (std::size_t off = 0; off < out.size(); off += kBlock) {
        std::uint8_t* block = out.data() + off;
        for (std::size_t i = 0; i < kBlock; ++i) block[i] ^= chain[i];
        cipher.encrypt_block(BlockIn(block, kBlock), BlockOut(block, kBlock));
        chain = block;
    }
    return out;
}

Result<std::vector<std::uint8_t>> cbc_decrypt(std::span<const std::uint8_t> key,
                                              std::span<const std::uint8_t> iv,
                                              std::span<const std::uint8_t> cipher) {
    using R = Result<std::vector<std::uint8_t>>;
    const Rijndael256 schedule(key);
    check_iv(iv);
    if (cipher.empty() || cipher.size() % kBlock != 0) {
        return R::failure("rijndael256-cbc: cipher text of " + std::to_string(cipher.size()) +
                          " bytes is not a positive whole number of 32-byte blocks");
    }

    // Unlike encryption, CBC decryption has no chain through the cipher: every block is
    // deciphered at once, then each is combined with the cipher block before it.
    std::vector<std::uint8_t> out(cipher.size());
    schedule.decrypt_blocks(cipher, out);
    for (std::size_t i = 0; i < kBlock; ++i) out[i] ^= iv[i];
    for (std::size_t i = kBlock; i < out.size(); ++i) out[i] ^= cipher[i - kBlock];

    const std::size_t pad = pad_length(out);
    if (pad == 0) {
        OPENSSL_cleanse(out.data(), out.size());
        return R::failure("rijndael256-cbc: bad padding (wrong key or damaged cipher text)");
    }
    out.resize(out.size() - pad);
    return R::success(std::move(out));
}

}  // namespace platform::crypto
