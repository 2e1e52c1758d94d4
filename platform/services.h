#pragma once
#include "platform/ads/ad_clients.h"
#include "platform/analytics.h"
#include "platform/build_settings.h"
#include "platform/daily_reward_panel.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/native_popup.h"
#include "platform/settings_store.h"
#include "platform/web_transport.h"

namespace platform {

/// Every outside service a run stands on; owned by whoever builds the run
/// (the desktop host, or a test), borrowed by the engine.
struct Services {
    SettingsStore* store = nullptr;
    WebTransport* web = nullptr;
    Files* files = nullptr;
    Device* device = nullptr;
    FacebookClient* facebook = nullptr;
    UsageAnalytics* usage = nullptr;
    ads::AdClients ads;  ///< the ad networks' client libraries
    DailyRewardPanel* daily_reward = nullptr;
    NativePopup* native_popup = nullptr;  ///< two-button dialogs and their web page
    BuildSettings settings;
};

}  // namespace platform
