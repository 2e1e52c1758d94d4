/*
 * Builds the services of one run and fills services_ with pointers to them. The file service comes
 * before the store, because it creates the folder the store's database lives in. The device
 * follows, then the transport and its gate, then the calendar and popup that borrow the device.
 * Parts the setup leaves out stay null.
 */
#include "host/phone_services.h"

#include <filesystem>

namespace host {

namespace {

std::unique_ptr<LocalFiles> files_of(const PhoneSetup& setup) {
    if (setup.data_dir.empty()) return nullptr;
    return std::make_unique<LocalFiles>(setup.streaming_dir, setup.data_dir);
}

std::string store_path(const PhoneSetup& setup) {
    if (setup.data_dir.empty()) return ":memory:";
    return (std::filesystem::path(setup.data_dir) / "settings.sqlite").string();
}

}  // namespace

PhoneServices::PhoneServices(const PhoneSetup& setup)
    : device_(setup.settings),
      files_(files_of(setup)),
      store_(std::make_unique<SqliteSettingsStore>(store_path(setup))) {
    device_.set_platform(setup.platform);
    device_.set_online(setup.online);
    platform::WebTransport* web = setup.web;
    // Curl options win over a lent transport when both are given.
    if (setup.curl) {
        curl_ = std::make_unique<CurlWebTransport>(*setup.curl);
        web = curl_.get();
    }
    if (web) gate_ = std::make_unique<ReachabilityGate>(*web, device_);

    services_.settings = setup.settings;
    services_.store = store_.get();
    // Null when there is no transport, since the gate is only built around one.
    services_.web = gate_.get();
    services_.files = files_.get();
    services_.device = &device_;
    services_.facebook = &facebook_;
    services_.usage = &usage_;
    // Set before the calendar is given the device, so it never sees another date there.
    if (setup.date) device_.set_date(*setup.date);
    daily_reward_ = std::make_unique<DailyRewardCalendar>(
        *store_, device_, DailyRewardCalendar::kDefaultPrizes, setup.daily_reward_observer);
    services_.daily_reward = daily_reward_.get();
    native_popup_ = std::make_unique<DesktopNativePopup>(device_, setup.native_popup_observer);
    services_.native_popup = native_popup_.get();
    if (setup.ad_profile) {
        ads_ =
            std::make_unique<ads::SimulatedAdNetworks>(nullptr, *setup.ad_profile, setup.ad_seed);
        services_.ads = ads_->clients();
    }
}

}  // namespace host
