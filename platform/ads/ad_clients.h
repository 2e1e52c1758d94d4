#pragma once
// The ad network client libraries a run stands on. Borrowed: whoever
// builds the run owns them (the desktop host's simulated networks, a test's
// fakes); any may be missing in a run without ads.
//
// The player's choice reaches every client through `tell_consent`, which walks
// the network list: whoever changes the choice calls it, so a
// client's own loads (a reload after a show, a retry after a failure) ask with
// the new choice from then on, whichever network it is.
#include <map>
#include <string>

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
    /// The clients of networks added to the list for this run, by token.
    std::map<std::string, NetworkClient*, std::less<>> added;
};

/// Tells every client present the player's choice (`set_consent` of each listed network's).
void tell_consent(const AdClients& clients, Consent consent);

}  // namespace platform::ads
