#pragma once
// Helpers for the start-up scenarios: the shipped files and the sample server
// answered by the fake web transport exactly where the game asks for them, a
// damaged copy of the assets, and reads of the event log by time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ads/sdk/shipped_files.h"
#include "ads/sdk/string_cipher.h"
#include "platform/engine/audio.h"
#include "platform/engine/ui.h"
#include "tests/support/recording_ad_layer.h"
#include "tests/support/test_run.h"

namespace startup_test {

namespace fs = std::filesystem;
using testkit::TempDir;
using testkit::TestRun;
using testkit::TestRunOptions;

inline const std::string kAssets = BUSGAME_SOURCE_ASSETS;
/// Where the sample documents point: the local configuration server.
inline const std::string kServer = "http://127.0.0.1:8765/";
inline const std::string kAccountUrl = kServer + "config/BusSim_account.xml";
inline const std::string kFullUrl = kServer + "config/BusSim_full.xml";
inline const std::string kProbeUrl = kServer + "probe.txt";

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// The build settings' pass phrase of the shipped assets.
inline std::string passphrase() {
    const std::string settings = read_file(kAssets + "/settings.json");
    const auto at = settings.find("\"config_passphrase\"");
    const auto open = settings.find('"', settings.find(':', at) + 1);
    return settings.substr(open + 1, settings.find('"', open + 1) - open - 1);
}

/// The plain text of a shipped enciphered file's source.
inline std::string source_text(const std::string& name) {
    return read_file(kAssets + "/source/" + name);
}

/// Answers every file of the run's streaming assets folder as the phone's engine would.
inline void ship_files(TestRun& run, int delay = 1) {
    run.ship_streaming_files(delay);
}

/// Whether the full-screen house-ad images are answered too; without them the start-up chain
/// runs as it does before any house-ad image is stored (no house ad at launch).
enum class HouseAdImages { Withheld, Served };

/// Whether the full document keeps its new-game dialog. The dialog waits for an answer with
/// the time scale at 0, so runs that time the other steps of the start-up do without it.
enum class NewGameDialog { SwitchedOff, AsServed };

/// The full document of `server_dir` (or another of its documents) with each (from, to) edit made in its plain text,
/// enciphered again as the server holds it.
inline std::string full_document_with(const std::vector<std::pair<std::string, std::string>>& edits,
                                      const std::string& server_dir = kAssets + "/server",
                                      const std::string& document = "BusSim_full.xml") {
    using EncryptStringSample::StringCipher;
    std::string plain =
        StringCipher::Decrypt(read_file(server_dir + "/config/" + document), passphrase());
    for (const auto& [from, to] : edits) {
        const auto at = plain.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) plain.replace(at, from.size(), to);
    }
    return StringCipher::Encrypt(plain, passphrase());
}

/// The edit that switches the new-game dialog off.
inline const std::pair<std::string, std::string> kNoNewGameDialog = {"AD_NativePopup=\"true\"",
                                                                     "AD_NativePopup=\"false\""};

/// Answers the probe and every file of `server_dir` (default: the sample server) at its
/// address on the local configuration server.
inline void serve_samples(TestRun& run, const std::string& server_dir = kAssets + "/server",
                          HouseAdImages images = HouseAdImages::Withheld,
                          NewGameDialog dialog = NewGameDialog::SwitchedOff) {
    for (const auto& entry : fs::recursive_directory_iterator(server_dir)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = fs::relative(entry.path(), server_dir).generic_string();
        if (images == HouseAdImages::Withheld && rel.rfind("promo/full/", 0) == 0) continue;
        run.web().respond(kServer + rel, read_file(entry.path()));
    }
    if (dialog == NewGameDialog::SwitchedOff)
        run.web().respond(kFullUrl, full_document_with({kNoNewGameDialog}, server_dir));
}

/// A copy of the shipped assets in a temporary folder, to damage or rename files in.
class AssetsCopy {
  public:
    AssetsCopy() { fs::copy(kAssets, dir_.path(), fs::copy_options::recursive); }
    const std::string& path() const { return dir_.path(); }
    fs::path streaming(const std::string& name) const {
        return fs::path(dir_.path()) / "streaming" / name;
    }

  private:
    TempDir dir_;
};

inline bool shown(TestRun& run, const std::string& path) {
    engine::GameObject* o = run.find(path);
    return o && o->active_in_hierarchy();
}

/// Game time of the first debug-log line equal to `text`, or -1.
inline double log_time(const TestRun& run, const std::string& text) {
    for (const auto& e : run.events("log"))
        if (e["text"] == text) return e["t"].get<double>();
    return -1;
}

/// Game time of the first load of scene `name`, or -1.
inline double scene_time(const TestRun& run, const std::string& name) {
    for (const auto& e : run.events("scene"))
        if (e["name"] == name && e["op"] == "load") return e["t"].get<double>();
    return -1;
}

/// How many debug-log lines start with `prefix`.
inline int logs_starting(const TestRun& run, const std::string& prefix) {
    int n = 0;
    for (const auto& l : run.logs()) n += l.rfind(prefix, 0) == 0;
    return n;
}

/// How many seam calls equal `call`.
inline int seam_calls(const std::string& call) {
    int n = 0;
    for (const auto& c : test_support::RecordingAdLayer::calls()) n += c == call;
    return n;
}

/// Names of the analytics events recorded by the usage-analytics sink.
inline std::vector<std::string> usage_events(const TestRun& run) {
    std::vector<std::string> out;
    for (const auto& e : run.events("analytics"))
        if (e["sink"] == "usage") out.push_back(e["name"]);
    return out;
}

inline std::string text_of(TestRun& run, const std::string& path) {
    engine::GameObject* o = run.find(path);
    auto* t = o ? o->get_component<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
}

inline float bar_speed(TestRun& run) {
    engine::GameObject* bar = run.find("Splash/LoadingBar");
    auto* animator = bar ? bar->get_component<engine::Animator>() : nullptr;
    return animator ? animator->get_float("Barspeed") : -1;
}

/// A run that starts past the consent screen (consent given at an earlier start).
inline void start_with_consent(TestRun& run) {
    run.store().set_int("ConsentAd", 1);
    run.start();
}

}  // namespace startup_test
