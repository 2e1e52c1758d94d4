/*
 * Assembles a complete run of the game from options and steps it frame by frame for scenario
 * tests. The constructor goes from the settings and data folder to the phone, the engine on its
 * services, the game's scenes, the autopilot and last the driver with its hooks. Frames then
 * advance through the driver, so the hooks take part, while the queries read the engine's recorded
 * event log.
 */
#include "tests/support/test_run.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ads/sdk/shipped_files.h"
#include "app/desktop_run.h"
#include "app/game_setup.h"
#include "app/run_setup.h"
#include "host/build_settings_file.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_state.h"

namespace fs = std::filesystem;

namespace testkit {

TempDir::TempDir() {
    // mkdtemp replaces the six X characters in place with a unique suffix, so it needs a writable
    // string and the path is read from it afterwards.
    std::string pattern = (fs::temp_directory_path() / "busgame-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    fs::remove_all(path_, ec);
}

TestRun::TestRun(TestRunOptions options) : options_(std::move(options)) {
    // Class-wide state left by an earlier run in this process is reset before anything of the new
    // run is built.
    engine::reset_run_state();
    if (options_.data_dir.empty()) {
        temp_ = std::make_unique<TempDir>();
        data_dir_ = temp_->path();
    } else {
        data_dir_ = options_.data_dir;
        fs::create_directories(data_dir_);
    }
    std::string assets = options_.assets_dir.empty() ? BUSGAME_SOURCE_ASSETS : options_.assets_dir;
    host::PhoneSetup phone;
    phone.settings = host::BuildSettingsFile::load((fs::path(assets) / "settings.json").string());
    phone.data_dir = data_dir_;
    phone.streaming_dir = (fs::path(assets) / "streaming").string();
    if (options_.real_web) {
        host::CurlTransportOptions web_options;
        web_options.connect_timeout = std::chrono::milliseconds(2000);
        web_options.total_timeout = std::chrono::milliseconds(5000);
        phone.curl = web_options;
    } else {
        // fake_web_ is a direct member declared before phone_, so this pointer stays valid for the
        // phone's whole life.
        phone.web = &fake_web_;
    }
    phone.platform = options_.platform;
    phone.online = !options_.offline;
    phone.ad_profile =
        host::ads::AdProfile::load(options_.ad_profile, (fs::path(assets) / "ads").string());
    phone.ad_seed = options_.seed;
    // engine_ is still null when the observers are made, because the engine is built from the
    // services of the phone that this setup describes.
    phone.daily_reward_observer = app::daily_reward_observer(engine_);
    phone.native_popup_observer = app::native_popup_observer(engine_);
    phone_ = std::make_unique<host::PhoneServices>(phone);
    engine_ = std::make_unique<engine::Engine>(phone_->services());
    // Recording is on before the game is set up, so events raised during setup are in the log too.
    engine_->events().set_recording(true);
    handle_.emplace(*engine_);
    phone_->ads()->set_event_log(&engine_->events());
    if (options_.game) app::set_up_game(*engine_, assets, options_.seed);
    autopilot_ = std::make_unique<app::Autopilot>(*engine_);
    app::RunDriver::Hooks hooks = app::run_hooks(phone_->device(), *autopilot_);
    app::add_ad_hooks(hooks, ads());
    app::add_dialog_hook(hooks, phone_->native_popup());
    driver_ = std::make_unique<app::RunDriver>(*engine_, std::move(hooks), 60, options_.real_web);
}

TestRun::~TestRun() {
    // Each object goes before what it was built on: the driver before the autopilot, and both
    // before the engine. The phone stays up while the engine goes, and the ad networks then drop
    // their pointer to the log that went with it.
    driver_.reset();
    autopilot_.reset();
    handle_.reset();
    engine_.reset();
    phone_->ads()->set_event_log(nullptr);
}

void TestRun::ship_streaming_files(int delay) {
    const std::string folder = phone_->files()->streaming_assets_path();
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string path = folder + "/" + entry.path().filename().string();
        // Every file is answered under two keys, the plain path and the file URL, so either form
        // of request finds a rule.
        fake_web_.respond(path, bytes.str(), delay);
        fake_web_.respond(ShippedFiles::file_url(path), bytes.str(), delay);
    }
}

void TestRun::start(int index) {
    engine_->start(index);
}

void TestRun::frames(int n) {
    for (int i = 0; i < n; ++i) driver_->step();
}

void TestRun::seconds(double s) {
    // Rounds to the nearest frame at 60 a second: 0.99 s is 59.4 frames and runs 59.
    frames(static_cast<int>(s * 60 + 0.5));
}

bool TestRun::until_scene(const std::string& name, double max_seconds) {
    // A limit of 60 seconds allows 3600 steps. The scene is checked before each step, so one that
    // is already active costs no frame, and once more after the last step.
    for (int i = 0; i < max_seconds * 60; ++i) {
        if (engine_->active_scene() && engine_->active_scene()->name() == name) return true;
        driver_->step();
    }
    return engine_->active_scene() && engine_->active_scene()->name() == name;
}

std::string TestRun::script(const std::string& text, double max_seconds) {
    // The time limit counts from now: at 20 s into the run, a limit of 900 ends the script at 920.
    auto err = driver_->run_script(app::Script::parse(text), driver_->elapsed() + max_seconds);
    return err ? "line " + std::to_string(err->line) + ": " + err->message : "";
}

engine::GameObject* TestRun::find(const std::string& path) { return engine_->find(path); }

std::string TestRun::press(const std::string& path) {
    std::string why = engine_->press(path);
    // Only a press that went through is followed by a frame; a refused one leaves the run where it
    // was.
    if (why.empty()) frames(1);
    return why;
}

std::vector<nlohmann::json> TestRun::events(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (auto& e : engine_->events().recorded())
        if (kind.empty() || e["kind"] == kind) out.push_back(e);
    return out;
}

std::vector<std::string> TestRun::logs() const {
    std::vector<std::string> out;
    for (auto& e : engine_->events().recorded())
        if (e["kind"] == "log") out.push_back(e["text"]);
    return out;
}

bool TestRun::logged(const std::string& text) const {
    for (auto& l : logs())
        if (l == text) return true;
    return false;
}

std::vector<std::string> TestRun::store_writes() const {
    std::vector<std::string> out;
    for (auto& e : events("store")) {
        const auto& v = e["value"];
        out.push_back(e["key"].get<std::string>() + "=" +
                      (v.is_string() ? v.get<std::string>() : v.dump()));
    }
    return out;
}

}  // namespace testkit
