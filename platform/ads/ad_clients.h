#pragma once
// The seven ad network client libraries a run stands on. Borrowed: whoever
// builds the run owns them (the desktop host's simulated networks, a test's
// fakes); any may be missing in a run without ads.
#include "platform/ads/admob_client.h"
#include "platform/ads/applovin_client.h"
#include "platform/ads/audience_network_client.h"
#include "platform/ads/chartboost_client.h"
#include "platform/ads/ironsource_client.h"
#include "platform/ads/startapp_client.h"
#include "platform/ads/unity_ads_client.h"

namespace platform::ads {

struct AdClients {
    AdmobClient* admob = nullptr;
    AudienceNetworkClient* audience_network = nullptr;
    UnityAdsClient* unity_ads = nullptr;
    ChartboostClient* chartboost = nullptr;
    IronSourceClient* ironsource = nullptr;
    AppLovinClient* applovin = nullptr;
    StartAppClient* startapp = nullptr;
};

}  // namespace platform::ads
