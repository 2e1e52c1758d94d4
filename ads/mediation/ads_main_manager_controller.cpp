// The controller's core and its interstitial side: the token lookup, one try
// per network, the order walk, the round robin over six slots and the
// house-ad fallback.
#include "ads/mediation/ads_main_manager_controller.h"

#include "ads/mediation/controller_steps.h"

#include <climits>
#include <iterator>

#include "ads/mediation/house_ad_queries.h"
#include "ads/mediation/network_tries.h"
#include "ads/sdk/analytics_event.h"
#include "ads/sdk/orvex_ads.h"
#include "platform/engine/runtime.h"

using ZebAdSdk::OrvexAds;

namespace {

constexpr int kPasses = 3;
constexpr int kGifHouseAdScene = 2;
constexpr int kFullScreenHouseAdScene = 3;

using mediation_steps::log;
using mediation_steps::network;
using mediation_steps::record;

MediationTrace& trace() {
    return AdsMainManagerController::last_trace;
}

bool tries(std::string_view token, AdPlacement placement) {
    return mediation_steps::try_interstitial(*mediation_steps::interstitial_try(token), placement);
}

/// One slot of the rotation: who is tried there from the menu placements and from the exit.
/// The exit rotation passes Unity Ads by at slot 1 without asking it, tries it at slot 2, and
/// steps over the slot after AppLovin's.
struct RotationTry {
    std::string token;  ///< empty: the slot is passed by
    std::string shown_event;
    bool loads = true;
};
struct RotationSlot {
    RotationTry menu, exit;
    bool exit_steps_over_next = false;
};
const RotationSlot kRotation[] = {
    {{"fb", "ADShow Facebook"}, {"fb", "ADShow Facebook"}},
    {{"unityad", "ADShow UnityAD", false}, {}},
    {{"admob", "ADShow Admob"}, {"unityad", "ADShow UnityAD", false}},
    {{"chartboost", "Chartboost Ad show"}, {"chartboost", "Chartboost Ad show"}},
    {{"ironsource", "ironSource Ad show"}, {"ironsource", "ironSource Ad show"}},
    {{"applovin", "aplovin Ad show"}, {"applovin", "aplovin Ad show"}, true},
};

}  // namespace

// The placement number is the index into kNames, so the strings must keep the order of the
// placement_id constants. Numbers outside the table are formatted instead: 8 gives "splash", 9
// gives "placement 9" and -1 gives "placement -1".
std::string placement_id::name(int mp_id) {
    static constexpr const char* kNames[] = {"selection",     "gp",           "exit",
                                             "banner",        "rewarded",     "native loading",
                                             "native splash", "native panel", "splash"};
    if (mp_id >= 0 && mp_id < static_cast<int>(std::size(kNames))) return kNames[mp_id];
    return "placement " + std::to_string(mp_id);
}

// The controller created last takes over `instance`.
void AdsMainManagerController::when_created() {
    instance = this;
    keep_alive(object());
}

// Banner flags set between creation and the first frame are dropped here.
void AdsMainManagerController::before_first_frame() {
    is_admobbaner = false;
    is_ApLovinbaner = false;
    is_unitybanner = false;
    is_facebookbaner = false;
    is_nativebanercheck = false;
}

void AdsMainManagerController::when_destroyed() {
    // Checked so that destroying an older controller leaves a newer one's pointer in place.
    if (instance == this) instance = nullptr;
}

// Searches the whole configured list by placement and position, so the list needs no sorting; with
// two entries for the same pair the first one wins. The sentinel for a miss is what ends the loops
// in order_walk.
std::string AdsMainManagerController::get_adnetworkname(int mp_id, int order) const {
    for (const auto& n : OrvexAds::ni.idnetowrk.adnetwork)
        if (n.mp_id == mp_id && n.netowrk_adorder == order) return n.network_adname;
    return kNoNameFound;
}

bool AdsMainManagerController::show_ADnetworks(const std::string& adnetwork_Name,
                                               AdPlacement placement) {
    const auto row = mediation_steps::interstitial_try(adnetwork_Name);
    if (!row) {
        trace().tried(adnetwork_Name, false, false, false);
        return false;
    }
    if (row->splash) {
        trace().tried(adnetwork_Name, false, false, true);
        network(row->token).show_splash(placement);
        return true;
    }
    if (!row->announced.empty()) log(row->announced);
    return mediation_steps::try_interstitial(*row, placement);
}

bool AdsMainManagerController::show_netowrkAdmob(AdPlacement placement) {
    return tries("admob", placement);
}

bool AdsMainManagerController::show_netowrkFB(AdPlacement placement) {
    return tries("fb", placement);
}

bool AdsMainManagerController::show_netowrkUnityAd(AdPlacement placement) {
    return tries("unityad", placement);
}

bool AdsMainManagerController::show_netowrkChartboostAd(AdPlacement placement) {
    return tries("chartboost", placement);
}

bool AdsMainManagerController::show_netowrkIronSource(AdPlacement placement) {
    return tries("ironsource", placement);
}

bool AdsMainManagerController::show_netowrkApplovin(AdPlacement placement) {
    return tries("applovin", placement);
}

bool AdsMainManagerController::show_startapp(AdPlacement placement) {
    return tries("startapp", placement);
}

// ---------------------------------------------------------------- placements

void AdsMainManagerController::Load_Instertitial() {
    interstitial_placement(placement_id::kExit, RoundRobinSlots::Exit);
}

void AdsMainManagerController::Load_Instertitial_Selection_Ad() {
    interstitial_placement(placement_id::kSelection, RoundRobinSlots::SelectionAndGameplay);
}

void AdsMainManagerController::Load_Instertitial_GP_Ad() {
    interstitial_placement(placement_id::kGameplay, RoundRobinSlots::SelectionAndGameplay);
}

// The two modes treat the fallback differently: round_robin runs it itself, through count_failure
// or after its loop, while order_walk only reports that nothing was shown and leaves the fallback
// to this method.
void AdsMainManagerController::interstitial_placement(int mp_id, RoundRobinSlots slots) {
    last_trace.start(placement_id::name(mp_id), OrvexAds::Ad_RoundRobin);
    if (OrvexAds::Ad_RoundRobin) {
        round_robin(mp_id, slots);
        return;
    }
    if (!order_walk(mp_id)) Load_BuitinInstertitial_real();
}

// With entries at positions 0, 1 and 3, a pass asks 0 and 1, finds nothing at 2 and ends. If
// neither is ready, three passes make six tries before false is returned.
bool AdsMainManagerController::order_walk(int mp_id) {
    // A gap in the positions ends a pass: entries behind it are never tried.
    for (int pass = 0; pass < kPasses; ++pass) {
        std::string token = get_adnetworkname(mp_id, 0);
        // No entry at position 0 means there is nothing to repeat, so the remaining passes are
        // skipped.
        if (token == kNoNameFound) return false;
        for (int position = 1;; ++position) {
            if (show_ADnetworks(token, mp_id)) return true;
            token = get_adnetworkname(mp_id, position);
            if (token == kNoNameFound) break;
        }
    }
    return false;
}

// ---------------------------------------------------------------- round robin

bool AdsMainManagerController::at_slot(int slot) {
    if (count_Network % total_AdNetwork != slot) return false;
    advance_cursor();
    return true;
}

// INT_MAX leaves remainder 1 when divided by six, so the cursor restarts at 2, the slot that would
// have come next.
void AdsMainManagerController::advance_cursor() {
    // The cursor only grows; past the top of int it carries on with the same remainder.
    count_Network =
        count_Network == INT_MAX ? count_Network % total_AdNetwork + 1 : count_Network + 1;
}

// The count outlives the call, so failures from earlier placements bring the fallback closer. The
// twelfth resets it to 0 and runs the fallback; the caller must then return, or a second ad could
// be asked for.
bool AdsMainManagerController::count_failure() {
    ++max_attempt;
    if (max_attempt < total_attempt) return false;
    max_attempt = 0;
    Load_BuitinInstertitial_real();
    return true;
}

void AdsMainManagerController::round_robin(int mp_id, RoundRobinSlots slots) {
    const bool exit = slots == RoundRobinSlots::Exit;
    // Each turn runs the six slot checks with the cursor as the earlier checks
    // left it; a turn without a show starts over. Every turn counts at least one
    // failure, so the twelfth ends the call with the fallback.
    while (OrvexAds::Ad_RoundRobin) {
        for (int slot = 0; slot < static_cast<int>(std::size(kRotation)); ++slot) {
            if (!at_slot(slot)) continue;
            const RotationTry& turn = exit ? kRotation[slot].exit : kRotation[slot].menu;
            if (!turn.token.empty() &&
                rotation_shows(turn.token, turn.shown_event, turn.loads, mp_id))
                return;
            if (count_failure()) return;
            if (exit && kRotation[slot].exit_steps_over_next) {
                advance_cursor();
                if (count_failure()) return;
            }
        }
    }
    if (!order_walk(mp_id)) Load_BuitinInstertitial_real();
}

bool AdsMainManagerController::rotation_shows(const std::string& token, const std::string& event,
                                              bool loads, int mp_id) {
    mediation_steps::InterstitialTry row;
    row.token = token;
    row.shown_event = event;
    row.loads = loads;
    if (!mediation_steps::try_interstitial(row, mp_id)) return false;
    // A Unity Ads show leaves the failures counted so far.
    if (loads) max_attempt = 0;
    return true;
}

// ---------------------------------------------------------------- house-ad fallback

bool AdsMainManagerController::fallback_stage_shows(int stage) {
    // Moved on before the stage is tried, so whether it shows or fails, the next try takes the
    // following stage. A show also zeroes countlastattempt, giving the next call a full allowance.
    lastattempt = stage + 1;
    ++countlastattempt;
    switch (stage) {
        case 0: {
            AdNetworkEntry& startapp = network("startapp");
            if (startapp.interstitial_ready()) {
                trace().fallback(1, true, "startapp");
                record("ADShow StartApp");
                // The fallback is not told which placement it serves, so the request carries an
                // empty one.
                startapp.show_interstitial({});
                countlastattempt = 0;
                return true;
            }
            trace().fallback(1, false, "");
            startapp.load_interstitial({});
            return false;
        }
        case 1:
            // Both are needed: a configured GIF and one already decoded.
            if (OrvexAds::arlistgif.empty() || !GifHouseAdSeam::has_decoded_gif()) {
                trace().fallback(2, false, "");
                return false;
            }
            trace().fallback(2, true, "gif");
            record("ADShow Gif");
            // The banner comes down before the house-ad scene is added; the screens' hooks bring
            // it back when crossbtn is raised.
            hide_Banner();
            engine::SceneManager::load_additive(kGifHouseAdScene);
            countlastattempt = 0;
            return true;
        // Stage 2 in practice, as the caller wraps lastattempt at 3 before it gets here.
        default:
            if (OrvexAds::arlistfullinster.empty() || !FullScreenHouseAdSeam::is_firstAvailable()) {
                trace().fallback(3, false, "");
                return false;
            }
            trace().fallback(3, true, "fullscreen");
            record("ADShow fullscreen");
            hide_Banner();
            engine::SceneManager::load_additive(kFullScreenHouseAdScene);
            countlastattempt = 0;
            return true;
    }
}

// From stage 0 with a zero count and StartApp enabled, a call with nothing to show runs stages 0,
// 1, 2 twice and stops at six. It leaves lastattempt at 3, which the next call wraps to 0 first,
// writing the log line and event a second time.
void AdsMainManagerController::Load_BuitinInstertitial_real() {
    // Bounded by the stage count: every stage tried adds one and the call ends
    // at six (or past six, after a StartApp stage that was switched off).
    for (;;) {
        log("static fullscreen AD");
        record("ADShow Not AT ALL");
        for (;;) {
            if (lastattempt >= 3) {
                lastattempt = 0;
                if (countlastattempt >= lasttotalattempt) {
                    countlastattempt = 0;
                    return;
                }
                break;  // round the cycle again, from the log line
            }
            // With StartApp switched off, the call ends here without a show and the next one
            // resumes at the GIF stage. The count is kept, so the skipped stage uses up part of
            // the six.
            if (lastattempt == 0 && OrvexAds::AD_DisableStartApp) {
                lastattempt = 1;
                ++countlastattempt;
                return;
            }
            if (fallback_stage_shows(lastattempt)) return;
            if (countlastattempt >= lasttotalattempt) {
                countlastattempt = 0;
                return;
            }
        }
    }
}

void AdsMainManagerController::raise_fullinster_crossbtn_Event() {
    crossbtn.raise();
}
