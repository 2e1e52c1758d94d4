// Rijndael-256 decryption on x86-64's AES-NI (AESDEC), over the half-round shuffle of
// rijndael256_half_rounds.h done with PSHUFB.
#if defined(__x86_64__) || defined(__i386__)

#include "platform/crypto/rijndael256_instructions.h"

#include <immintrin.h>
#include <openssl/crypto.h>

#include <array>

#include "platform/crypto/rijndael256_half_rounds.h"

namespace platform::crypto::detail {
namespace {

// Evaluated at compile time, so the shuffle costs no table building at run time.
constexpr std::array<int, 32> kSource = half_round_source();

// PSHUFB masks: for each output half, the bytes it takes from the low and from the high input
// half; 0x80 leaves a byte zero, to be filled from the other one.
struct Masks {
    // Each entry is 16 bytes in a 16-aligned array, so all four meet the alignment that
    // _mm_load_si128 in Shuffle::load demands.
    alignas(16) std::array<std::uint8_t, 16> from[2][2];  // [output half][input half]
};

constexpr Masks make_masks() {
    Masks m{};
    for (int out = 0; out < 2; ++out) {
        for (int in = 0; in < 2; ++in) {
            for (int i = 0; i < 16; ++i) {
                // For output byte 2 the source is byte 30: 30 / 16 is 1, so from[0][1][2] becomes
                // 14 and from[0][0][2] becomes 0x80.
                const int s = kSource[16 * out + i];
                m.from[out][in][i] = static_cast<std::uint8_t>(s / 16 == in ? s % 16 : 0x80);
            }
        }
    }
    return m;
}

constexpr Masks kMasks = make_masks();

struct State {
    __m128i lo, hi;
};

// Enables these instructions per function, leaving the rest of the file at the baseline; such a
// function may run only after aes_instructions() has returned a name.
#define RIJNDAEL_TARGET __attribute__((target("aes,ssse3")))

struct Shuffle {
    __m128i lo_lo, lo_hi, hi_lo, hi_hi;

    RIJNDAEL_TARGET static Shuffle load() {
        auto m = [](const std::array<std::uint8_t, 16>& a) {
            return _mm_load_si128(reinterpret_cast<const __m128i*>(a.data()));
        };
        return {m(kMasks.from[0][0]), m(kMasks.from[0][1]), m(kMasks.from[1][0]),
                m(kMasks.from[1][1])};
    }

    // Each output position is zeroed in exactly one of the two shuffles, so OR merges them without
    // mixing bytes.
    RIJNDAEL_TARGET State apply(State s) const {
        return {_mm_or_si128(_mm_shuffle_epi8(s.lo, lo_lo), _mm_shuffle_epi8(s.hi, lo_hi)),
                _mm_or_si128(_mm_shuffle_epi8(s.lo, hi_lo), _mm_shuffle_epi8(s.hi, hi_hi))};
    }
};

constexpr int kRounds = 14;
constexpr std::size_t kBatch = 4;  // blocks in flight, to keep the AES unit busy

}  // namespace

const char* aes_instructions() {
    // Both features are required, since PSHUFB comes from SSSE3 and not from AES; the static keeps
    // the answer after the first call.
    static const bool present = __builtin_cpu_supports("aes") && __builtin_cpu_supports("ssse3");
    return present ? "aes-ni" : nullptr;
}

RIJNDAEL_TARGET void decrypt_blocks_instructions(const std::uint32_t* dec_keys,
                                                 const std::uint8_t* in, std::uint8_t* out,
                                                 std::size_t count) {
    const Shuffle shuffle = Shuffle::load();
    __m128i keys[kRounds + 1][2];
    for (int r = 0; r <= kRounds; ++r) {
        // Round r owns words 8r to 8r + 7, four for each half; the loads are unaligned because a
        // word pointer promises only 4-byte alignment.
        keys[r][0] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dec_keys + 8 * r));
        keys[r][1] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dec_keys + 8 * r + 4));
    }
    auto load = [](const std::uint8_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };
    auto store = [](std::uint8_t* p, __m128i v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    };

    std::size_t done = 0;
    // With count 10 this runs at done 0 and 4, and the loop below takes blocks 8 and 9.
    for (; done + kBatch <= count; done += kBatch) {
        State s[kBatch];
        for (std::size_t b = 0; b < kBatch; ++b) {
            const std::uint8_t* p = in + 32 * (done + b);
            s[b] = {_mm_xor_si128(load(p), keys[0][0]), _mm_xor_si128(load(p + 16), keys[0][1])};
        }
        // The round loop is outside the block loop because the blocks are independent, so one
        // block's AESDEC can start before another's has finished.
        for (int r = 1; r < kRounds; ++r) {
            for (std::size_t b = 0; b < kBatch; ++b) {
                const State x = shuffle.apply(s[b]);
                // AESDEC adds the key after InvMixColumns, which is why the middle round keys must
                // be those of the equivalent inverse cipher.
                s[b] = {_mm_aesdec_si128(x.lo, keys[r][0]), _mm_aesdec_si128(x.hi, keys[r][1])};
            }
        }
        // The last round has no InvMixColumns, hence AESDECLAST. All four blocks were read before
        // this first store, so out may be the same buffer as in.
        for (std::size_t b = 0; b < kBatch; ++b) {
            const State x = shuffle.apply(s[b]);
            std::uint8_t* p = out + 32 * (done + b);
            store(p, _mm_aesdeclast_si128(x.lo, keys[kRounds][0]));
            store(p + 16, _mm_aesdeclast_si128(x.hi, keys[kRounds][1]));
        }
    }
    for (; done < count; ++done) {
        const std::uint8_t* p = in + 32 * done;
        State s{_mm_xor_si128(load(p), keys[0][0]), _mm_xor_si128(load(p + 16), keys[0][1])};
        for (int r = 1; r < kRounds; ++r) {
            const State x = shuffle.apply(s);
            s = {_mm_aesdec_si128(x.lo, keys[r][0]), _mm_aesdec_si128(x.hi, keys[r][1])};
        }
        const State x = shuffle.apply(s);
        std::uint8_t* q = out + 32 * done;
        store(q, _mm_aesdeclast_si128(x.lo, keys[kRounds][0]));
        store(q + 16, _mm_aesdeclast_si128(x.hi, keys[kRounds][1]));
    }
    // The round keys were copied to the stack; leave nothing of them behind.
    OPENSSL_cleanse(keys, sizeof keys);
}

}  // namespace platform::crypto::detail

#endif
