// Cost of opening a StringCipher document: the key derivation dominates short texts, the block
// cipher long ones.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>

#include "ads/sdk/string_cipher.h"
#include "platform/crypto/pbkdf2.h"
#include "platform/crypto/rijndael256.h"

namespace {

using EncryptStringSample::StringCipher;

const std::string kPassPhrase = "bench pass phrase";

// Repeats a sentence until the text is long enough and then cuts it to exactly the size asked for,
// so the byte counts reported below hold.
std::string text_of_size(std::size_t size) {
    std::string s;
    while (s.size() < size) s += "Line 7 to the depot via Marktplatz, Ring and Bahnhof. ";
    s.resize(size);
    return s;
}

void BM_DeriveKey(benchmark::State& state) {
    const std::vector<std::uint8_t> pass(kPassPhrase.begin(), kPassPhrase.end());
    // Made once outside the loop, so that drawing random bytes is not part of the measured time.
    const auto salt = StringCipher::Generate256BitsOfRandomEntropy();
    for (auto _ : state) {
        // The last argument is the key length in bytes: 32 bytes are 256 bits.
        auto key =
            platform::crypto::pbkdf2_hmac_sha1(pass, salt, StringCipher::DerivationIterations, 32);
        benchmark::DoNotOptimize(key.data());
    }
}
BENCHMARK(BM_DeriveKey)->Unit(benchmark::kMicrosecond);

// OpenSSL's own call for the same key, the reference BM_DeriveKey is read against.
void BM_DeriveKeyOpenSsl(benchmark::State& state) {
    const auto salt = StringCipher::Generate256BitsOfRandomEntropy();
    unsigned char key[32];
    for (auto _ : state) {
        PKCS5_PBKDF2_HMAC_SHA1(kPassPhrase.data(), static_cast<int>(kPassPhrase.size()),
                               salt.data(), static_cast<int>(salt.size()),
                               StringCipher::DerivationIterations, sizeof key, key);
        // Makes the compiler treat the key as used, so it cannot drop the work as having no
        // effect.
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_DeriveKeyOpenSsl)->Unit(benchmark::kMicrosecond);

void BM_Decrypt8K(benchmark::State& state) {
    // Encrypted once before the loop, so only opening the document is timed.
    const std::string document = StringCipher::Encrypt(text_of_size(8192), kPassPhrase);
    for (auto _ : state) {
        std::string plain = StringCipher::Decrypt(document, kPassPhrase);
        benchmark::DoNotOptimize(plain.data());
    }
    // Throughput counts the 8192 bytes of plain text, not the length of the encrypted document.
    state.SetBytesProcessed(state.iterations() * 8192);
}
BENCHMARK(BM_Decrypt8K)->Unit(benchmark::kMicrosecond);

// The cipher alone, without key derivation or Base64, to see what share Rijndael takes.
void BM_CbcDecrypt8K(benchmark::State& state) {
    // Fixed bytes are enough here, because only the running time matters. Key and initialisation
    // vector are both 32 bytes, as the cipher works on 256-bit blocks.
    const std::vector<std::uint8_t> key(32, 0x11);
    const std::vector<std::uint8_t> iv(32, 0x22);
    const std::string text = text_of_size(8192);
    const auto cipher = platform::crypto::cbc_encrypt(
        key, iv, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    for (auto _ : state) {
        auto plain = platform::crypto::cbc_decrypt(key, iv, cipher);
        benchmark::DoNotOptimize(plain);
    }
    // Uses the same byte count as BM_Decrypt8K, so the two rates can be compared directly.
    state.SetBytesProcessed(state.iterations() * 8192);
}
BENCHMARK(BM_CbcDecrypt8K)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies the main function, which runs the benchmarks registered above.
BENCHMARK_MAIN();
