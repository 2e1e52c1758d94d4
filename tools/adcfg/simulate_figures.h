#pragma once
// One session's figures, counted from its event log as the events pass: what
// each placement asked for and got, and what each network answered and showed.
// Every figure is a plain count or sum, so sessions add up in any grouping;
// rates and means are taken from the sums at the end (see simulate_table.h).
//
// What the log tells and how it is read:
//  - an interstitial placement's call (selection, gp, exit) starts with the
//    mediation's "Load_Instertitial from Helper" line; the call is the
//    placement of the first `ad` event of the same frame that names one (the
//    loads and the show the walk makes), and it fell back to the house ads
//    when "ADShow Not AT ALL" comes in the same frame, filled by the house ad
//    whose "ADShow ..." event follows (StartApp, the GIF or the full-screen
//    one), or by none;
//  - a video's call is "First RewardVideo Call", its paid reward "Video Reward";
//  - the other placements' requests are their loads (banners, native ads, the
//    splash), banner impressions the banner shows;
//  - a network's fill is its loads answered `loaded` against all answered;
//  - every load counts in the personalised shares, whoever started it (a
//    placement, or the library by itself), and a load after the player stored
//    a withdrawal ("ConsentAd" written 0) counts among the loads after it;
//  - a full-screen ad is a network's interstitial or rewarded show, or a house
//    ad's scene (the GIF or the full-screen one) loaded over the screen.
//
// The ad-experience audit looks at the full-screen ads the player did not ask
// for (interstitials and house ads; a rewarded video is the player's choice):
// one shown less than 30 s after the previous one (back to back); one within 3 s of a mission's start (the mission
// scene's load); one while the mission runs (the mission scene at a time scale
// above 0: the bus under way, nothing paused); one before the player's first
// press; one not closed within 15 s of its show (or not at all).
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/ads/ad_profile.h"

namespace adcfg {

/// Figure name -> value: "placement.selection.shows.admob", "network.fb.loaded", ...
using Figures = std::map<std::string, double>;

/// Adds `from` into `into`, figure by figure.
void add_figures(Figures& into, const Figures& from);

class FigureCounter {
  public:
    /// Revenue comes from the profile's eCPM figures.
    explicit FigureCounter(const host::ads::AdProfile& profile) : profile_(profile) {}
    /// One event of the session's log, in order.
    void take(const nlohmann::json& event);
    /// The figures so far, with a call still open counted.
    Figures finish();
    void add(const std::string& figure, double value = 1) { figures_[figure] += value; }
    /// Real seconds of the player's first press (< 0: none), for the audit at `finish`.
    void set_first_press(double rt) { first_press_ = rt; }

  private:
    struct Call {
        long frame = -1;
        int placement = -1;
        bool fell_back = false;
        std::string house_ad;
    };
    void close_call();
    void take_ad(const nlohmann::json& e);
    void take_analytics(const std::string& name);
    void take_scene(const nlohmann::json& e, double rt);
    void fullscreen_shown(double rt, bool asked_for);
    void fullscreen_closed(double rt);
    void audit(const std::string& check);

    const host::ads::AdProfile& profile_;
    Figures figures_;
    Call call_;
    bool open_ = false;
    bool first_ad_seen_ = false;
    bool withdrawn_ = false;  // consent withdrawn in this session
    std::map<int, bool> first_seen_;  // by placement
    // The audit's view of the session.
    double last_unasked_ = -1e9;  // real seconds of the last unasked full-screen show
    double mission_start_ = -1e9;
    bool in_mission_ = false;
    bool time_running_ = true;
    double open_since_ = -1;  // an unasked full-screen ad still open, since
    double first_press_ = -1;
    std::vector<double> unasked_shows_;  // for the checks against the first press
};

}  // namespace adcfg
