#pragma once
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/build_settings.h"
#include "platform/device.h"

namespace host {

/// A phone that only pretends: it reports what it is told to and records what it is asked to
/// do, for the desktop run and for tests to inspect. Observers that log these requests live
/// elsewhere; this class only keeps them.
class SimulatedDevice final : public platform::Device {
  public:
    /// Takes the application identifier and product name from `settings`; starts online, as an
    /// Android phone with nothing else installed.
    explicit SimulatedDevice(const platform::BuildSettings& settings);

    /// The platform reported; Android unless set.
    platform::RuntimePlatform platform() const override { return platform_; }
    /// The application identifier from the build settings, or as set.
    std::string application_identifier() const override { return application_identifier_; }
    /// The product name from the build settings, or as set.
    std::string product_name() const override { return product_name_; }
    /// ViaLocalAreaNetwork while online, NotReachable while offline (unless set directly).
    platform::Reachability reachability() const override { return reachability_; }
    /// True when `package` is in the installed set.
    bool is_installed(const std::string& package) const override;
    /// Recorded in `opened_urls`; nothing is opened.
    void open_url(const std::string& url) override;
    /// Counted in `quit_calls`; the process goes on.
    void quit() override;
    /// Recorded in `sleep_timeouts` (seconds, -1 = never).
    void set_sleep_timeout(int seconds) override;
    /// Recorded in `movies_played`; nothing is shown.
    void play_fullscreen_movie(const std::string& path) override;
    /// The date set on the phone's clock; this machine's local date until one is set.
    platform::CalendarDate today() const override;

    /// Changes the platform reported from now on.
    void set_platform(platform::RuntimePlatform platform) { platform_ = platform; }
    /// Changes the application identifier reported.
    void set_application_identifier(std::string id) { application_identifier_ = std::move(id); }
    /// Changes the product name reported.
    void set_product_name(std::string name) { product_name_ = std::move(name); }
    /// Switches between ViaLocalAreaNetwork (true) and NotReachable (false).
    void set_online(bool online);
    /// Sets any reachability, e.g. ViaCarrierDataNetwork.
    void set_reachability(platform::Reachability reachability) { reachability_ = reachability; }
    /// Replaces the set of installed packages (application identifiers).
    void set_installed_packages(std::set<std::string> packages) {
        installed_ = std::move(packages);
    }
    /// Adds one package to the installed set.
    void install_package(const std::string& package) { installed_.insert(package); }
    /// Sets the phone's clock to `date`; it stays there until set or moved again.
    void set_date(platform::CalendarDate date) { date_ = date; }
    /// Moves the phone's clock `days` days on (back when negative) from today's date.
    void move_date(long days) { date_ = today().plus_days(days); }

    /// True once quit() has been called.
    bool quit_requested() const { return quit_calls > 0; }

    /// Every URL passed to open_url, in order.
    std::vector<std::string> opened_urls;
    /// How many times quit() was called.
    int quit_calls = 0;
    /// Every value passed to set_sleep_timeout, in order (seconds, -1 = never).
    std::vector<int> sleep_timeouts;
    /// Every movie path passed to play_fullscreen_movie, in order.
    std::vector<std::string> movies_played;

  private:
    platform::RuntimePlatform platform_ = platform::RuntimePlatform::Android;
    std::string application_identifier_;
    std::string product_name_;
    platform::Reachability reachability_ = platform::Reachability::ViaLocalAreaNetwork;
    std::set<std::string> installed_;
    std::optional<platform::CalendarDate> date_;
};

}  // namespace host
