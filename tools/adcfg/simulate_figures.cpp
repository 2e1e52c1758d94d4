/*
 * Turns one session's event log into named sums. FigureCounter::take sends each event by kind to a
 * handler, and the handlers share the state of the call in progress, the mission and the
 * full-screen ad on screen. Events must come in log order, because a change of frame ends a call
 * and the audit measures from earlier times. The first press has to be set before finish, which
 * closes what is still open and settles the checks that need the whole session.
 */
#include "tools/adcfg/simulate_figures.h"

#include <nlohmann/json.hpp>

#include "ads/mediation/ads_main_manager_controller.h"
#include "tools/adcfg/simulate_histogram.h"

namespace adcfg {
namespace {

// Compared with the whole log text, so any change to the logged line, asterisks included, would
// stop calls from being opened.
constexpr const char* kCallLine = "*************Load_Instertitial from Helper**************";
constexpr double kBackToBack = 30;      // seconds between two full-screen ads
constexpr double kAfterMissionStart = 3;
constexpr double kClosableWithin = 15;

std::string placement_key(int mp_id) {
    return "placement." + (mp_id < 0 ? std::string("unknown") : placement_id::name(mp_id)) + ".";
}

}  // namespace

// A name that `into` lacks starts at 0, so sessions with different figures add up without
// preparation.
void add_figures(Figures& into, const Figures& from) {
    for (const auto& [name, value] : from) into[name] += value;
}

// Counts the pending call once; with none open it does nothing, so take and finish may both call
// it. A call in which no event named a placement goes under "placement.unknown.".
void FigureCounter::close_call() {
    if (!open_) return;
    open_ = false;
    const std::string p = placement_key(call_.placement);
    add(p + "requests");
    if (!call_.fell_back) return;
    add(p + "fallbacks");
    add(p + "house." + (call_.house_ad.empty() ? "none" : call_.house_ad));
}

void FigureCounter::take(const nlohmann::json& e) {
    const std::string& kind = e["kind"].get_ref<const std::string&>();
    const long frame = e.value("frame", 0L);
    // Runs before the event is handled, so an event of a later frame cannot set the placement or
    // the house ad of the earlier call.
    if (open_ && frame != call_.frame) close_call();
    if (kind == "scene") {
        take_scene(e, e.value("rt", 0.0));
    } else if (kind == "time_scale") {
        time_running_ = e.value("value", 1.0) > 0;
    } else if (kind == "log") {
        if (e["text"].get_ref<const std::string&>() == kCallLine) {
            // Two calls can start in one frame, where the frame check does not separate them; the
            // first is counted before it is overwritten.
            close_call();
            call_ = Call{frame};
            open_ = true;
        }
    } else if (kind == "analytics") {
        // Both analytics clients hear every event; one is enough to count.
        if (e["sink"] == "usage") take_analytics(e["name"].get_ref<const std::string&>());
    } else if (kind == "ad") {
        take_ad(e);
    } else if (kind == "store" && e.value("key", "") == "ConsentAd") {
        const auto value = e.find("value");
        // Follows the latest stored value: 0 sets the flag, a later 1 clears it, and so does a
        // missing or non-integer value.
        withdrawn_ = value != e.end() && value->is_number_integer() && value->get<int>() != 1;
    }
}

// Adding 0 only creates the session entry, which finish turns into 1. Three back-to-back ads in
// one session thus give audit.back_to_back 3 but audit_sessions.back_to_back 1, and the latter
// sums to the number of sessions affected.
void FigureCounter::audit(const std::string& check) {
    add("audit." + check);
    add("audit_sessions." + check, 0);  // the session's flag is set once, at the end
}

void FigureCounter::fullscreen_shown(double rt, bool asked_for) {
    add("all.fullscreen");
    // A rewarded show leaves before the audit state is touched, so it neither counts as a previous
    // ad nor starts the closing clock.
    if (asked_for) return;
    // With the last unasked show at 75 s, one at 100 s is 25 s later and counts; a gap of exactly
    // 30 s does not. The start value of -1e9 keeps a session's first show from counting.
    if (rt - last_unasked_ < kBackToBack) audit("back_to_back");
    if (in_mission_ && rt - mission_start_ < kAfterMissionStart) audit("at_mission_start");
    if (in_mission_ && time_running_) audit("while_mission_runs");
    last_unasked_ = rt;
    // If a second ad comes up before the first is closed, the earlier time stays, so the wait is
    // measured from the first.
    if (open_since_ < 0) open_since_ = rt;
    unasked_shows_.push_back(rt);
}

void FigureCounter::fullscreen_closed(double rt) {
    // A close with no unasked show pending is ignored.
    if (open_since_ < 0) return;
    if (rt - open_since_ > kClosableWithin) audit("not_closable");
    open_since_ = -1;
}

void FigureCounter::take_scene(const nlohmann::json& e, double rt) {
    const std::string op = e.value("op", "");
    const std::string name = e.value("name", "");
    const bool house = name == "GifHouseAd" || name == "FullScreenHouseAd";
    if (house && op == "load_additive") {
        add("house.shows");
        fullscreen_shown(rt, false);
    } else if (house && op == "unload") {
        fullscreen_closed(rt);
    } else if (op == "load") {
        // Only a plain "load" changes the mission state; a house ad arrives by "load_additive", so
        // the mission it covers still counts as running.
        in_mission_ = name == "Gameplay";
        if (in_mission_) mission_start_ = rt;
    }
}

void FigureCounter::take_analytics(const std::string& name) {
    if (name == "First RewardVideo Call")
        add(placement_key(placement_id::kRewardedVideo) + "requests");
    if (name == "Video Reward") add(placement_key(placement_id::kRewardedVideo) + "rewards");
    if (!open_) return;
    // The fallback must be noted before the house ad's own event, since a house ad is accepted
    // only for a call that fell back, and the first one named is kept.
    if (name == "ADShow Not AT ALL") call_.fell_back = true;
    if (!call_.fell_back || !call_.house_ad.empty()) return;
    if (name == "ADShow StartApp") call_.house_ad = "startapp";
    if (name == "ADShow Gif") call_.house_ad = "gif";
    if (name == "ADShow fullscreen") call_.house_ad = "fullscreen";
}

void FigureCounter::take_ad(const nlohmann::json& e) {
    const std::string& op = e["op"].get_ref<const std::string&>();
    const std::string& token = e["network"].get_ref<const std::string&>();
    const std::string& format = e["format"].get_ref<const std::string&>();
    const bool personalized = e.value("personalized", false);
    const bool banner = format == "banner";
    const auto at = e.find("placement");
    // A placement given in the event wins; without one a banner gets the banner placement and any
    // other format gets -1.
    const int placement = at != e.end() && at->is_number_integer() ? at->get<int>()
                          : banner                                 ? placement_id::kBanner
                                                                   : -1;
    const std::string n = "network." + token + ".";
    const std::string p = placement_key(placement);
    // Only placements 0 to 2 can name the open call, and the first one does; a banner or video
    // event in the same frame leaves it alone.
    if (open_ && call_.placement < 0 && placement >= 0 && placement <= 2)
        call_.placement = placement;

    if (op == "load") {
        add(n + "loads");
        // The flag adds 1 or 0, so the figure exists even when no load was personalised.
        add(n + "personalized", personalized);
        add("all.requests");
        add("all.personalized", personalized);
        if (withdrawn_) {
            add("all.loads_after_withdrawal");
            add("all.personalized_after_withdrawal", personalized);
        }
        if (placement < 0) return;
        add(p + "loads");
        // The interstitial and video placements count their calls; the others' calls are loads.
        if (placement > 2 && placement != placement_id::kRewardedVideo) add(p + "requests");
        // "asked" grows on loads and on shows, as the placement's "personalized" does, so the two
        // stay numerator and denominator of one share.
        add(p + "asked");
        add(p + "personalized", personalized);
    } else if (op == "loaded" || op == "failed") {
        add(n + op);
        add(n + "answered");
        add(n + op + "." + format);
        add(n + "answered." + format);
    } else if (op == "closed") {
        if (format == "interstitial") fullscreen_closed(e.value("rt", 0.0));
    } else if (op == "reward") {
        add(n + "rewards");
    } else if (op == "show") {
        add(n + "shows");
        add(n + "shows." + format);
        add("all.shows." + format);
        if (format == "interstitial" || format == "rewarded")
            fullscreen_shown(e.value("rt", 0.0), format == "rewarded");
        if (auto net = host::ads::network_from_token(token))
            if (auto f = platform::ads::format_from_token(format))
                if (const double ecpm = profile_.at(*net, *f).ecpm; ecpm > 0) {
                    // eCPM is the revenue of a thousand shows, so at 2.5 one show adds 0.0025.
                    add(n + "revenue", ecpm / 1000.0);
                    add(n + "revenue." + format, ecpm / 1000.0);
                    add("all.revenue", ecpm / 1000.0);
                }
        if (placement < 0) return;
        add(p + "shows");
        add(p + "shows." + token);
        add(p + "asked");
        add(p + "personalized", personalized);
        const double rt = e.value("rt", 0.0);
        // Sum and count are kept apart so that the mean over many sessions is first_s divided by
        // first_n; a session without such a show adds to neither.
        if (!banner && !first_seen_[placement]) {
            first_seen_[placement] = true;
            add(p + "first_s", rt);
            add(p + "first_n");
        }
        if (!banner && !first_ad_seen_) {
            first_ad_seen_ = true;
            add("all.first_ad_s", rt);
            add("all.first_ad_n");
            add(first_ad_bin(rt));
        }
    }
}

Figures FigureCounter::finish() {
    close_call();
    if (open_since_ >= 0) audit("not_closable");  // still open when the session ended
    open_since_ = -1;
    // Shows are kept until now because the press time may be set at any point before. With no
    // press at all (below 0) every unasked show counts.
    for (double rt : unasked_shows_)
        if (first_press_ < 0 || rt < first_press_) audit("before_first_press");
    unasked_shows_.clear();
    for (auto& [name, value] : figures_)
        if (name.rfind("audit_sessions.", 0) == 0) value = 1;
    return figures_;
}

}  // namespace adcfg
