// Cost of reading configuration documents as a run does: decipher (Base64, key derivation,
// Rijndael-256-CBC) and parse into the record. Each figure has its yardstick in the same run:
// - the key derivation floor, 4,000 SHA-1 compressions one after the other (two 20-byte blocks
//   of a 32-byte key, 1,000 iterations, two compressions each), and OpenSSL's own
//   PKCS5_PBKDF2_HMAC_SHA1. Our derivation runs its two blocks side by side, so the same 4,000
//   compressions can take less than the floor's serial chain;
// - for large generated documents, an independent C pipeline (OpenSSL's Base64 and PBKDF2,
//   libmcrypt's Rijndael-256) deciphering the same text.
// Reported as the median of repetitions.
#include <benchmark/benchmark.h>

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/sdk/string_cipher.h"
#include "ads/sdk/xml.h"
#include "host/build_settings_file.h"
#include "host/phone_services.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/pbkdf2.h"
#include "platform/crypto/rijndael256.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_state.h"

#ifdef HAVE_MCRYPT_REFERENCE
#include <mcrypt.h>
#endif

namespace {

using EncryptStringSample::StringCipher;
using ZebAdSdk::OrvexAds;

const std::string kAssets = BUSGAME_SOURCE_ASSETS;
constexpr int kIterations = StringCipher::DerivationIterations;
constexpr std::size_t kKeyBytes = StringCipher::Keysize / 8;

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::span<const std::uint8_t> bytes_of(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

const platform::BuildSettings& settings() {
    static const auto s = host::BuildSettingsFile::load(kAssets + "/settings.json");
    return s;
}

// A phone and an engine for the reader to log into, with the shipped build settings.
struct ReaderRun {
    host::PhoneServices phone{host::PhoneSetup{.settings = settings()}};
    engine::Engine engine{phone.services()};
    ReaderRun() {
        engine::reset_run_state();
        AGameUtils::apply_build_settings(settings());
    }
    // Keeps the recording analytics client from growing over the run; call with timing paused.
    void forget() { phone.usage().events.clear(); }
};

// Deciphers and parses one document under `kind`, as the start-up sequence does.
void read_document(const std::string& cipher_text, ZebAdSdk::XML kind) {
    ZebAdSdk::DocumentKind::expected = kind;
    OrvexAds::isadIDS_loadcounter = 2;  // the account document came by fetch
    OrvexAds::temp_parsingxml(StringCipher::Decrypt(cipher_text, AGameUtils::Cipher_Passwords));
}

struct Shipped {
    const char* file;
    ZebAdSdk::XML kind;
};
constexpr Shipped kShipped[] = {
    {"/streaming/BusSim_UserDetails.xml", ZebAdSdk::Local},
    {"/server/config/BusSim_full.xml", ZebAdSdk::Global},
    {"/server/config/BusSim_account.xml", ZebAdSdk::AGlobal},
};

// ---------------------------------------------------------------- yardsticks

// OpenSSL's one-call derivation of a cipher key; the pipeline is measured against it.
void BM_OpenSslPkcs5Pbkdf2HmacSha1(benchmark::State& state) {
    const std::string& pass = settings().config_passphrase;
    const auto salt = StringCipher::Generate256BitsOfRandomEntropy();
    std::array<unsigned char, kKeyBytes> key;
    for (auto _ : state) {
        PKCS5_PBKDF2_HMAC_SHA1(pass.data(), static_cast<int>(pass.size()), salt.data(),
                               static_cast<int>(salt.size()), kIterations,
                               static_cast<int>(key.size()), key.data());
        benchmark::DoNotOptimize(key.data());
    }
}
BENCHMARK(BM_OpenSslPkcs5Pbkdf2HmacSha1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// What no derivation of a 32-byte key at 1,000 iterations can go below.
void BM_Sha1Floor4000Compressions(benchmark::State& state) {
    SHA_CTX c;
    SHA1_Init(&c);
    std::array<unsigned char, SHA_CBLOCK> block{};
    for (auto _ : state) {
        for (int i = 0; i < 4 * kIterations; ++i) SHA1_Transform(&c, block.data());
        benchmark::DoNotOptimize(c.h0);
    }
}
BENCHMARK(BM_Sha1Floor4000Compressions)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_KeyDerivation(benchmark::State& state) {
    const std::string& pass = settings().config_passphrase;
    const auto salt = StringCipher::Generate256BitsOfRandomEntropy();
    for (auto _ : state) {
        auto key = platform::crypto::pbkdf2_hmac_sha1(bytes_of(pass), salt, kIterations, kKeyBytes);
        benchmark::DoNotOptimize(key.data());
    }
}
BENCHMARK(BM_KeyDerivation)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// ---------------------------------------------------------------- shipped documents

// Decipher and parse of each shipped document: 0 local, 1 full, 2 account.
void BM_DecipherAndParseShipped(benchmark::State& state) {
    const Shipped& doc = kShipped[state.range(0)];
    const std::string text = read_file(kAssets + doc.file);
    ReaderRun run;
    for (auto _ : state) {
        read_document(text, doc.kind);
        benchmark::DoNotOptimize(OrvexAds::CrossPromoPackages);
        state.PauseTiming();
        run.forget();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(doc.file);
}
BENCHMARK(BM_DecipherAndParseShipped)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The stages of the full document after the key is known: 0 Base64, 1 CBC, 2 parse.
void BM_FullDocumentStage(benchmark::State& state) {
    const std::string text = read_file(kAssets + "/server/config/BusSim_full.xml");
    const std::string plain = StringCipher::Decrypt(text, settings().config_passphrase);
    const auto decoded = platform::crypto::base64::decode(text).value();
    const std::span<const std::uint8_t> all(decoded);
    const auto key = platform::crypto::pbkdf2_hmac_sha1(
        bytes_of(settings().config_passphrase), all.subspan(0, kKeyBytes), kIterations, kKeyBytes);
    ReaderRun run;
    for (auto _ : state) {
        switch (state.range(0)) {
            case 0:
                benchmark::DoNotOptimize(platform::crypto::base64::decode(text));
                break;
            case 1:
                benchmark::DoNotOptimize(platform::crypto::cbc_decrypt(
                    key, all.subspan(kKeyBytes, kKeyBytes), all.subspan(2 * kKeyBytes)));
                break;
            default:
                ZebAdSdk::DocumentKind::expected = ZebAdSdk::Global;
                OrvexAds::temp_parsingxml(plain);
                state.PauseTiming();
                run.forget();
                state.ResumeTiming();
        }
    }
    static const char* const kStage[] = {"base64", "cbc", "parse"};
    state.SetLabel(kStage[state.range(0)]);
}
BENCHMARK(BM_FullDocumentStage)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// ---------------------------------------------------------------- generated documents

// A full document grown to about `size` bytes of XML with popup entries: up to the reader's
// bound of 1,000 in one "IDs" element, then further elements of the same kind.
std::string generated_plain(std::size_t size) {
    const std::string base = StringCipher::Decrypt(
        read_file(kAssets + "/server/config/BusSim_full.xml"), settings().config_passphrase);
    const std::size_t open = base.find("<IDs");
    const std::size_t close = base.find("/>", open);
    const std::string head = base.substr(0, open);
    std::string attrs = base.substr(open + 4, close - open - 4);
    // The shipped element's own popup list gives way to the generated one.
    const std::size_t count_at = attrs.find("NativePopupCount=\"");
    attrs.erase(count_at, attrs.find('"', count_at + 18) + 1 - count_at);
    for (int i = 0; i < 3; ++i) {
        for (std::string prefix : {"NativeGameName", "NativeURL"}) {
            const std::size_t at = attrs.find(" " + prefix + std::to_string(i) + "=\"");
            if (at != std::string::npos)
                attrs.erase(at, attrs.find('"', attrs.find('"', at) + 1) + 1 - at);
        }
    }
    const std::string tail = "</ZebAdConfig>\n";

    std::string out = head;
    while (out.size() + tail.size() < size) {
        std::string entries;
        int count = 0;
        while (count < 1000 && out.size() + attrs.size() + entries.size() + tail.size() < size) {
            const std::string i = std::to_string(count++);
            entries += "\n       NativeGameName" + i + "=\"City Bus Driver " + i + "\" NativeURL" +
                       i + "=\"https://play.google.com/store/apps/details?id=com.zeb.bus" + i +
                       "\"";
        }
        out += "  <IDs" + attrs + " NativePopupCount=\"" + std::to_string(count) + "\"" + entries +
               " />\n";
    }
    return out + tail;
}

constexpr int64_t kKiB = 1024;

// Parse alone, to show it grows with the document and no faster.
void BM_ParseGenerated(benchmark::State& state) {
    const std::string plain = generated_plain(static_cast<std::size_t>(state.range(0)));
    ReaderRun run;
    for (auto _ : state) {
        ZebAdSdk::DocumentKind::expected = ZebAdSdk::Global;
        OrvexAds::temp_parsingxml(plain);
        state.PauseTiming();
        run.forget();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(BM_ParseGenerated)
    ->Arg(10 * kKiB)
    ->Arg(100 * kKiB)
    ->Arg(1024 * kKiB)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DecipherAndParseGenerated(benchmark::State& state) {
    const std::string text = StringCipher::Encrypt(
        generated_plain(static_cast<std::size_t>(state.range(0))), settings().config_passphrase);
    ReaderRun run;
    for (auto _ : state) {
        read_document(text, ZebAdSdk::Global);
        state.PauseTiming();
        run.forget();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecipherAndParseGenerated)
    ->Arg(10 * kKiB)
    ->Arg(100 * kKiB)
    ->Arg(1024 * kKiB)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

#ifdef HAVE_MCRYPT_REFERENCE

// The same 1 MB document deciphered by C libraries alone: OpenSSL's Base64 and PBKDF2, then
// libmcrypt's Rijndael-256 in CBC mode, and the PKCS #7 tail dropped.
void BM_CReferenceDecrypt1M(benchmark::State& state) {
    const std::string& pass = settings().config_passphrase;
    const std::string text = StringCipher::Encrypt(generated_plain(1024 * kKiB), pass);
    std::vector<unsigned char> decoded(text.size() / 4 * 3);
    for (auto _ : state) {
        const int n =
            EVP_DecodeBlock(decoded.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
        // EVP_DecodeBlock counts the padding characters' bytes too.
        const int size = n - (text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0);
        unsigned char key[kKeyBytes];
        PKCS5_PBKDF2_HMAC_SHA1(pass.data(), static_cast<int>(pass.size()), decoded.data(),
                               static_cast<int>(kKeyBytes), kIterations, sizeof key, key);
        MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr,
                                       const_cast<char*>("cbc"), nullptr);
        mcrypt_generic_init(td, key, sizeof key, decoded.data() + kKeyBytes);
        unsigned char* body = decoded.data() + 2 * kKeyBytes;
        const int body_size = size - static_cast<int>(2 * kKeyBytes);
        mdecrypt_generic(td, body, body_size);
        mcrypt_generic_deinit(td);
        mcrypt_module_close(td);
        std::string plain(reinterpret_cast<char*>(body), body_size - body[body_size - 1]);
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CReferenceDecrypt1M)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

#endif

}  // namespace

BENCHMARK_MAIN();
