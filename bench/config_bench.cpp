// Cost of reading the full configuration document as a run does: decipher
// (key derivation + Rijndael-256) and parse into the record, and the key
// derivation alone, which is most of it. Reported as the median of repetitions.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/sdk/string_cipher.h"
#include "ads/sdk/xml.h"
#include "host/build_settings_file.h"
#include "host/phone_services.h"
#include "platform/crypto/pbkdf2.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_state.h"

namespace {

const std::string kAssets = BUSGAME_SOURCE_ASSETS;

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void BM_DecipherAndParseFullDocument(benchmark::State& state) {
    const auto settings = host::BuildSettingsFile::load(kAssets + "/settings.json");
    const std::string document = read_file(kAssets + "/server/config/BusSim_full.xml");
    host::PhoneServices phone(host::PhoneSetup{.settings = settings});
    engine::Engine engine(phone.services());
    engine::reset_run_state();
    AGameUtils::apply_build_settings(settings);
    for (auto _ : state) {
        ZebAdSdk::DocumentKind::expected = ZebAdSdk::Global;
        ZebAdSdk::OrvexAds::init(document);
        benchmark::DoNotOptimize(ZebAdSdk::OrvexAds::UR.data());
        state.PauseTiming();
        phone.usage().events.clear();  // keeps the recording client from growing over the run
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * document.size()));
}
BENCHMARK(BM_DecipherAndParseFullDocument)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_KeyDerivationAlone(benchmark::State& state) {
    const auto settings = host::BuildSettingsFile::load(kAssets + "/settings.json");
    const std::vector<std::uint8_t> pass(settings.config_passphrase.begin(),
                                         settings.config_passphrase.end());
    const auto salt = EncryptStringSample::StringCipher::Generate256BitsOfRandomEntropy();
    for (auto _ : state) {
        auto key = platform::crypto::pbkdf2_hmac_sha1(
            pass, salt, EncryptStringSample::StringCipher::DerivationIterations, 32);
        benchmark::DoNotOptimize(key.data());
    }
}
BENCHMARK(BM_KeyDerivationAlone)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
