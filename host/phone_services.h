#pragma once
// The outside world of one run, wired in one place: the settings store, web
// requests, files, the simulated phone and the analytics clients, owned here
// and lent to the engine through services(). The game on this machine, the
// tools, the benchmarks, the fuzzers and the tests all stand on it.
//
// Two flavours, chosen by the data folder:
//  - on disk: the SQLite store "settings.sqlite" in the data folder, and the
//    files of the streaming assets and data folders;
//  - in memory: the store in memory and no file service.
// Web requests go through libcurl, through a transport the caller lends (a
// test's fake), or nowhere. Whichever it is, a reachability gate stands in
// front of it, so an offline phone fails network requests at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/ads/simulated_ad_networks.h"
#include "host/curl_web_transport.h"
#include "host/daily_reward_calendar.h"
#include "host/desktop_native_popup.h"
#include "host/local_files.h"
#include "host/reachability_gate.h"
#include "host/recording_analytics.h"
#include "host/simulated_device.h"
#include "host/sqlite_settings_store.h"
#include "platform/services.h"

namespace host {

/// What a phone is made of.
struct PhoneSetup {
    /// Build settings of the run, handed to the device and through services() to the engine.
    platform::BuildSettings settings;
    /// The data folder, holding the settings store and every file the game writes.
    /// Empty: a phone that keeps nothing (the store in memory, no file service).
    std::string data_dir;
    /// The shipped streaming assets folder (read only); used with a data folder.
    std::string streaming_dir;
    /// Web requests through libcurl with these limits ...
    std::optional<CurlTransportOptions> curl;
    /// ... or else through this borrowed transport, which must outlive the phone. With
    /// neither the phone makes no web requests (services().web is null).
    platform::WebTransport* web = nullptr;
    /// What the device reports at the start; both can change during the run.
    platform::RuntimePlatform platform = platform::RuntimePlatform::Android;
    bool online = true;
    /// The simulated ad networks' behaviour and their random seed; without a profile the
    /// phone has no ad networks (services().ads stays empty).
    std::optional<ads::AdProfile> ad_profile;
    std::uint32_t ad_seed = 0;
    /// The phone's date at the start; empty: this machine's.
    std::optional<platform::CalendarDate> date;
    /// Where the daily-reward calendar reports its log lines and settings writes.
    DailyRewardCalendar::Observer daily_reward_observer;
    /// Where the native popup plug-in reports its log lines and the pages it opens.
    DesktopNativePopup::Observer native_popup_observer;
};

/// Every service a run stands on. Throws std::runtime_error when the store cannot be opened
/// (a damaged settings file) or the data folder cannot be made.
class PhoneServices {
  public:
    explicit PhoneServices(const PhoneSetup& setup);
    PhoneServices(const PhoneServices&) = delete;
    PhoneServices& operator=(const PhoneServices&) = delete;

    /// What the engine borrows; points at the members of this phone for its whole life.
    platform::Services& services() { return services_; }
    SimulatedDevice& device() { return device_; }
    SqliteSettingsStore& store() { return *store_; }
    RecordingFacebookClient& facebook() { return facebook_; }
    RecordingUsageAnalytics& usage() { return usage_; }
    DailyRewardCalendar& daily_reward() { return *daily_reward_; }
    DesktopNativePopup& native_popup() { return *native_popup_; }
    /// The file service; nullptr for a phone that keeps nothing.
    LocalFiles* files() { return files_.get(); }
    /// The simulated ad networks; nullptr for a phone set up without an ad profile. Their
    /// `ad` events go nowhere until an event log is attached.
    ads::SimulatedAdNetworks* ads() { return ads_.get(); }

  private:
    SimulatedDevice device_;
    std::unique_ptr<LocalFiles> files_;  // first: it makes the data folder the store lives in
    std::unique_ptr<SqliteSettingsStore> store_;
    std::unique_ptr<CurlWebTransport> curl_;
    std::unique_ptr<ReachabilityGate> gate_;
    RecordingFacebookClient facebook_;
    RecordingUsageAnalytics usage_;
    std::unique_ptr<DailyRewardCalendar> daily_reward_;
    std::unique_ptr<DesktopNativePopup> native_popup_;
    std::unique_ptr<ads::SimulatedAdNetworks> ads_;  // the seven ad network clients
    platform::Services services_;
};

}  // namespace host
