// Rijndael-256 decryption on the ARMv8 cryptography extension (AESD, AESIMC), over the
// half-round shuffle of rijndael256_half_rounds.h done with one two-register TBL per half.
// AESD adds its round key before InvShiftRows, where x86's AESDEC adds it after InvMixColumns,
// so the key AESDEC adds at the end of one round is added here at the start of the next, and
// the last one after the last round. AESD adds it to the shuffled state, so the keys are
// shuffled once the same way.
#if defined(__aarch64__)

#include "platform/crypto/rijndael256_instructions.h"

#include <arm_neon.h>
#include <asm/hwcap.h>
#include <openssl/crypto.h>
#include <sys/auxv.h>

#include <array>

#include "platform/crypto/rijndael256_half_rounds.h"

namespace platform::crypto::detail {
namespace {

constexpr int kRounds = 14;

struct Indices {
    std::array<std::uint8_t, 16> half[2];
};

constexpr Indices make_indices() {
    constexpr std::array<int, 32> source = half_round_source();
    Indices x{};
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i < 16; ++i)
            x.half[half][i] = static_cast<std::uint8_t>(source[16 * half + i]);
    }
    return x;
}

constexpr Indices kIndices = make_indices();

#define RIJNDAEL_TARGET __attribute__((target("+crypto")))

struct State {
    uint8x16_t lo, hi;
};

struct Shuffle {
    uint8x16_t lo, hi;

    RIJNDAEL_TARGET State apply(State s) const {
        const uint8x16x2_t table{{s.lo, s.hi}};
        return {vqtbl2q_u8(table, lo), vqtbl2q_u8(table, hi)};
    }
};

}  // namespace

const char* aes_instructions() {
    static const bool present = (getauxval(AT_HWCAP) & HWCAP_AES) != 0;
    return present ? "armv8-aes" : nullptr;
}

RIJNDAEL_TARGET void decrypt_blocks_instructions(const std::uint32_t* dec_keys,
                                                 const std::uint8_t* in, std::uint8_t* out,
                                                 std::size_t count) {
    const Shuffle shuffle{vld1q_u8(kIndices.half[0].data()), vld1q_u8(kIndices.half[1].data())};
    auto key = [&](int r) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(dec_keys + 8 * r);
        return State{vld1q_u8(p), vld1q_u8(p + 16)};
    };
    // Keys 0..13 shuffled, as AESD adds them to the shuffled state; the last one is added to
    // the finished state as it stands.
    State keys[kRounds + 1];
    for (int r = 0; r < kRounds; ++r) keys[r] = shuffle.apply(key(r));
    keys[kRounds] = key(kRounds);

    for (std::size_t b = 0; b < count; ++b) {
        const std::uint8_t* p = in + 32 * b;
        State s{vld1q_u8(p), vld1q_u8(p + 16)};
        for (int r = 0; r < kRounds - 1; ++r) {
            const State x = shuffle.apply(s);
            s = {vaesimcq_u8(vaesdq_u8(x.lo, keys[r].lo)),
                 vaesimcq_u8(vaesdq_u8(x.hi, keys[r].hi))};
        }
        const State x = shuffle.apply(s);
        std::uint8_t* q = out + 32 * b;
        vst1q_u8(q, veorq_u8(vaesdq_u8(x.lo, keys[kRounds - 1].lo), keys[kRounds].lo));
        vst1q_u8(q + 16, veorq_u8(vaesdq_u8(x.hi, keys[kRounds - 1].hi), keys[kRounds].hi));
    }
    // The round keys were copied to the stack; leave nothing of them behind.
    OPENSSL_cleanse(keys, sizeof keys);
}

}  // namespace platform::crypto::detail

#endif
