#include "platform/crypto/pbkdf2.h"

// SHA1_Transform is marked deprecated in OpenSSL 3 but is still built and is the one call that
// runs a single compression on a state we hold, which is all the derivation's loop needs.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::crypto {
namespace {

constexpr std::size_t kBlock = SHA_CBLOCK;          // 64
constexpr std::size_t kDigest = SHA_DIGEST_LENGTH;  // 20

using Block = std::array<unsigned char, kBlock>;
using Digest = std::array<unsigned char, kDigest>;

void store_be(std::uint32_t v, unsigned char* p) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

std::uint32_t load_be(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// A block holding a 20-byte message that follows one already hashed 64-byte block (the pad),
// with SHA-1's padding and length already in place, so each HMAC step is one compression.
Block digest_block() {
    Block b{};
    b[kDigest] = 0x80;
    constexpr std::uint64_t bits = (kBlock + kDigest) * 8;
    for (int i = 0; i < 8; ++i) b[kBlock - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    return b;
}

// The five state words. The compression reads its state and its block in 16-byte loads, so
// with SSE2 both are written in those widths: a load then takes its value straight from the
// store before it, where narrower writes would stall it on every compression.
#if defined(__SSE2__)
struct Words {
    __m128i head;  // h0..h3, which SHA_CTX keeps side by side
    std::uint32_t h4;
};

// Byte order of each 32-bit lane reversed, with SSE2 alone.
__m128i swap_lanes(__m128i v) {
    v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
    return _mm_shufflehi_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
}

Words state_of(const SHA_CTX& c) {
    return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(&c.h0)), c.h4};
}

void set_state(SHA_CTX& c, const Words& w) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&c.h0), w.head);
    c.h4 = w.h4;
}

void accumulate(Words& t, const SHA_CTX& c) {
    t.head = _mm_xor_si128(t.head, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&c.h0)));
    t.h4 ^= c.h4;
}

// Writes the state as the first 20 bytes of a digest block; bytes 16..31 go in one store
// together with the padding byte that follows the digest.
void store_digest(const SHA_CTX& c, unsigned char* block) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(block),
                     swap_lanes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&c.h0))));
    const __m128i tail = _mm_cvtsi32_si128(static_cast<int>(__builtin_bswap32(c.h4)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(block + 16),
                     _mm_or_si128(tail, _mm_setr_epi32(0, 0x80, 0, 0)));
}

Words words_of(const Digest& d) {
    return {swap_lanes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d.data()))),
            load_be(d.data() + 16)};
}

void store_words(const Words& w, Digest& d) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d.data()), swap_lanes(w.head));
    store_be(w.h4, d.data() + 16);
}
#else
struct Words {
    std::uint32_t h[5];
};

Words state_of(const SHA_CTX& c) {
    return {{c.h0, c.h1, c.h2, c.h3, c.h4}};
}

void set_state(SHA_CTX& c, const Words& w) {
    c.h0 = w.h[0];
    c.h1 = w.h[1];
    c.h2 = w.h[2];
    c.h3 = w.h[3];
    c.h4 = w.h[4];
}

void accumulate(Words& t, const SHA_CTX& c) {
    const Words u = state_of(c);
    for (int i = 0; i < 5; ++i) t.h[i] ^= u.h[i];
}

void store_digest(const SHA_CTX& c, unsigned char* block) {
    const Words w = state_of(c);
    for (int i = 0; i < 5; ++i) store_be(w.h[i], block + 4 * i);
}

Words words_of(const Digest& d) {
    Words w;
    for (int i = 0; i < 5; ++i) w.h[i] = load_be(d.data() + 4 * i);
    return w;
}

void store_words(const Words& w, Digest& d) {
    for (int i = 0; i < 5; ++i) store_be(w.h[i], d.data() + 4 * i);
}
#endif

// One output block being derived: u = HMAC(u) and t ^= u, once per iteration.
struct Lane {
    SHA_CTX c;
    Block in = digest_block();   // u, the inner hash's message
    Block mid = digest_block();  // the inner hash, the outer hash's message
    Words t;

    ~Lane() {
        OPENSSL_cleanse(&c, sizeof c);
        OPENSSL_cleanse(in.data(), in.size());
        OPENSSL_cleanse(mid.data(), mid.size());
        OPENSSL_cleanse(&t, sizeof t);
    }
};

// HMAC-SHA1 keyed once: the states after the inner and outer pad blocks, reused by every
// iteration instead of hashing the pads again.
class KeyedHmac {
  public:
    explicit KeyedHmac(std::span<const std::uint8_t> password) {
        Block key{};
        if (password.size() > kBlock) {
            SHA1(password.data(), password.size(), key.data());
        } else {
            std::copy(password.begin(), password.end(), key.begin());
        }
        Block pad;
        for (std::size_t i = 0; i < kBlock; ++i) pad[i] = key[i] ^ 0x36;
        SHA1_Init(&inner_);
        SHA1_Update(&inner_, pad.data(), pad.size());
        for (std::size_t i = 0; i < kBlock; ++i) pad[i] = key[i] ^ 0x5c;
        SHA1_Init(&outer_);
        SHA1_Update(&outer_, pad.data(), pad.size());
        OPENSSL_cleanse(key.data(), key.size());
        OPENSSL_cleanse(pad.data(), pad.size());
    }
    ~KeyedHmac() {
        OPENSSL_cleanse(&inner_, sizeof inner_);
        OPENSSL_cleanse(&outer_, sizeof outer_);
    }
    KeyedHmac(const KeyedHmac&) = delete;
    KeyedHmac& operator=(const KeyedHmac&) = delete;

    // Starts `lane` on block `index`: u = t = HMAC(salt || INT(index)).
    void start(Lane& lane, std::span<const std::uint8_t> salt, std::uint32_t index) const {
        unsigned char count[4];
        store_be(index, count);
        Digest u;
        SHA_CTX& c = lane.c;
        c = inner_;
        SHA1_Update(&c, salt.data(), salt.size());
        SHA1_Update(&c, count, sizeof count);
        SHA1_Final(u.data(), &c);
        c = outer_;
        SHA1_Update(&c, u.data(), u.size());
        SHA1_Final(u.data(), &c);
        std::copy(u.begin(), u.end(), lane.in.begin());
        lane.t = words_of(u);
        OPENSSL_cleanse(u.data(), u.size());
    }

    // Runs the remaining iterations of N blocks side by side. Each compression waits for the
    // one before it in its own block, so a second, independent block fills that wait.
    template <std::size_t N>
    void iterate(std::uint32_t iterations, Lane (&lanes)[N]) const {
        const Words inner = state_of(inner_), outer = state_of(outer_);
        for (std::uint32_t r = 1; r < iterations; ++r) {
            for (Lane& l : lanes) {
                set_state(l.c, inner);
                SHA1_Transform(&l.c, l.in.data());
                store_digest(l.c, l.mid.data());
            }
            for (Lane& l : lanes) {
                set_state(l.c, outer);
                SHA1_Transform(&l.c, l.mid.data());
                store_digest(l.c, l.in.data());
                accumulate(l.t, l.c);
            }
        }
    }

  private:
    SHA_CTX inner_;
    SHA_CTX outer_;
};

}  // namespace

std::vector<std::uint8_t> pbkdf2_hmac_sha1(std::span<const std::uint8_t> password,
                                           std::span<const std::uint8_t> salt,
                                           std::uint32_t iterations, std::size_t length) {
    if (iterations == 0) throw std::invalid_argument("pbkdf2: iterations must be at least 1");
    // The block index is a 32-bit counter.
    if (length / kDigest >= std::numeric_limits<std::uint32_t>::max()) {
        throw std::invalid_argument("pbkdf2: key length too large");
    }
    std::vector<std::uint8_t> key(length);
    const KeyedHmac hmac(password);
    const std::size_t blocks = (length + kDigest - 1) / kDigest;
    Digest t;
    auto emit = [&](const Lane& lane, std::size_t block) {
        store_words(lane.t, t);
        const std::size_t done = block * kDigest;
        std::memcpy(key.data() + done, t.data(), std::min(kDigest, length - done));
    };
    std::size_t b = 0;
    for (; b + 2 <= blocks; b += 2) {
        Lane pair[2];
        hmac.start(pair[0], salt, static_cast<std::uint32_t>(b + 1));
        hmac.start(pair[1], salt, static_cast<std::uint32_t>(b + 2));
        hmac.iterate(iterations, pair);
        emit(pair[0], b);
        emit(pair[1], b + 1);
    }
    if (b < blocks) {
        Lane last[1];
        hmac.start(last[0], salt, static_cast<std::uint32_t>(b + 1));
        hmac.iterate(iterations, last);
        emit(last[0], b);
    }
    OPENSSL_cleanse(t.data(), t.size());
    return key;
}

}  // namespace platform::crypto
