#pragma once
// A whole run of the game built in memory for scenario tests: the real scenes
// and components over a settings store in a temporary folder, a fake (or a
// real) web transport, the shipped assets, a simulated phone, and the event
// log kept for checks.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autopilot.h"
#include "app/run_driver.h"
#include "host/phone_services.h"
#include "tests/support/engine_handle.h"
#include "tests/support/fake_web_transport.h"

namespace testkit {

using test_support::FakeWebTransport;

/// A folder under the system temp folder, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

struct TestRunOptions {
    std::string data_dir;    ///< empty: a fresh temporary folder; the same folder = the next start
    std::string assets_dir;  ///< empty: the source tree's assets
    platform::RuntimePlatform platform = platform::RuntimePlatform::Android;
    bool offline = false;
    bool real_web = false;  ///< libcurl instead of the fake transport
    std::uint32_t seed = 1;
    bool game = true;                    ///< set up the game's scenes; false = an empty engine
    std::string ad_profile = "default";  ///< of assets/ads/, or a file
};

class TestRun {
  public:
    explicit TestRun(TestRunOptions options = {});
    ~TestRun();

    EngineHandle& engine() { return *handle_; }
    FakeWebTransport& web() { return fake_web_; }
    host::SimulatedDevice& device() { return phone_->device(); }
    host::SqliteSettingsStore& store() { return phone_->store(); }
    host::RecordingFacebookClient& facebook() { return phone_->facebook(); }
    const std::string& data_dir() const { return data_dir_; }
    app::RunDriver& driver() { return *driver_; }
    app::Autopilot& autopilot() { return *autopilot_; }
    host::ads::SimulatedAdNetworks& ads() { return *phone_->ads(); }
    /// The native popup plug-in: the dialogs up, and their buttons.
    host::DesktopNativePopup& native_popup() { return phone_->native_popup(); }

    /// Answers every shipped file of the streaming assets folder at its phone location
    /// (the plain path) and its file URL, `delay` frames after it is asked for, as the
    /// phone's engine reads them.
    void ship_streaming_files(int delay = 1);

    /// Starts at scene `index` (0, the consent screen, by default).
    void start(int index = 0);
    void frames(int n);
    void seconds(double s);
    /// Steps until the scene is loaded; false after `max_seconds`.
    bool until_scene(const std::string& name, double max_seconds = 60);
    /// Carries out a run script; returns "" or "line N: why".
    std::string script(const std::string& text, double max_seconds = 900);

    engine::GameObject* find(const std::string& path);
    /// Presses a button and steps one frame; returns "" or why it could not.
    std::string press(const std::string& path);

    /// The recorded events, optionally of one kind.
    std::vector<nlohmann::json> events(const std::string& kind = "") const;
    std::vector<std::string> logs() const;
    bool logged(const std::string& text) const;
    /// Stored-key writes in order: "Key=value".
    std::vector<std::string> store_writes() const;

  private:
    TestRunOptions options_;
    std::unique_ptr<TempDir> temp_;
    std::string data_dir_;
    FakeWebTransport fake_web_;
    std::unique_ptr<host::PhoneServices> phone_;
    std::unique_ptr<engine::Engine> engine_;
    std::optional<EngineHandle> handle_;
    std::unique_ptr<app::Autopilot> autopilot_;
    std::unique_ptr<app::RunDriver> driver_;
};

}  // namespace testkit
