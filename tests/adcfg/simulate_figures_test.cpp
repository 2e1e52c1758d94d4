// A session's figures read from small event logs: how a placement's call is
// told apart, what its fallback was filled with, and what each network earned.
#include "tools/adcfg/simulate_figures.h"
#include "tools/adcfg/simulate_histogram.h"

#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

namespace adcfg {
namespace {

using nlohmann::json;

// Marks the start of a placement's call in these logs. It is data to be matched, so its spelling
// has to stay as it is.
const char* kCall = "*************Load_Instertitial from Helper**************";

json log_line(long frame, const std::string& text) {
    return {{"kind", "log"}, {"frame", frame}, {"text", text}};
}
// The sink names the analytics client that heard the event. The same name sent to two sinks stands
// for one happening, which a test below relies on.
json analytics(long frame, const std::string& name, const std::string& sink = "usage") {
    return {{"kind", "analytics"}, {"frame", frame}, {"sink", sink}, {"name", name}};
}
// Builds an ad event. Placement -1 stands for an event that names none, while personalized and rt
// are written in any case, so a test that leaves them out gets true and 0.
json ad(long frame, const std::string& network, const std::string& format, const std::string& op,
        int placement = -1, bool personalized = true, double rt = 0) {
    json e = {{"kind", "ad"},     {"frame", frame}, {"network", network},
              {"format", format}, {"op", op},       {"personalized", personalized},
              {"rt", rt},         {"id", "unit"}};
    // The key is left out altogether and not written as -1, as the counter is to be tried with
    // events that carry no placement.
    if (placement >= 0) e["placement"] = placement;
    return e;
}

// Gives prices to two of Admob's formats, per thousand shows. The revenue expected below follows
// from these two numbers, so a change here has to be carried over there.
host::ads::AdProfile profile() {
    host::ads::AdProfile p;
    p.at(host::ads::Network::Admob, platform::ads::AdFormat::Interstitial).ecpm = 6;
    p.at(host::ads::Network::Admob, platform::ads::AdFormat::Banner).ecpm = 0.5;
    return p;
}

// Feeds the events in the order given, which matters because a call is made up of the events that
// follow its log line, and closes the session with finish. The profile is declared before the
// counter and so outlives it.
Figures count(const std::vector<json>& events) {
    const host::ads::AdProfile p = profile();
    FigureCounter counter(p);
    for (const json& e : events) counter.take(e);
    return counter.finish();
}

// Reads an absent figure as 0. An expected 0 therefore holds both for a figure that was written as
// 0 and for one never written, and a misspelt key would pass there unnoticed.
double at(const Figures& f, const std::string& key) {
    auto it = f.find(key);
    return it == f.end() ? 0 : it->second;
}

// Each case is a short log and the figures to look up in its result; figures not listed are not
// checked.
TEST(SimulateFigures, ACallIsThePlacementItsWalkNamesAndItsFallbackIsCountedOnce) {
    struct Case {
        const char* what;
        std::vector<json> events;
        std::vector<std::pair<std::string, double>> expect;
    };
    // Placements 0, 1 and 2 come out as selection, gp and exit. A call takes its placement from a
    // show or load in its own frame. "ADShow Not AT ALL" makes the fallback, counted once though
    // logged twice, and the first house ad after it is the one that filled it: in the second case
    // gif gets 1 and fullscreen 0. A load in a later frame still adds to its placement's loads,
    // but not to the requests, and a second call line in the same frame starts a new call.
    const Case cases[] = {
        {"shown by a ready network",
         {log_line(10, kCall), ad(10, "admob", "interstitial", "show", 0)},
         {{"placement.selection.requests", 1},
          {"placement.selection.shows.admob", 1},
          {"placement.selection.fallbacks", 0}}},
        {"loads, then the house ads: the GIF fills, after the cycle logged twice",
         {log_line(10, kCall), ad(10, "fb", "interstitial", "load", 1),
          ad(10, "admob", "interstitial", "load", 1), analytics(10, "ADShow Not AT ALL"),
          analytics(10, "ADShow Not AT ALL"), analytics(10, "ADShow Gif"),
          analytics(10, "ADShow fullscreen")},
         {{"placement.gp.requests", 1},
          {"placement.gp.loads", 2},
          {"placement.gp.fallbacks", 1},
          {"placement.gp.house.gif", 1},
          {"placement.gp.house.fullscreen", 0}}},
        {"no house ad fills",
         {log_line(4, kCall), ad(4, "fb", "interstitial", "load", 2),
          analytics(4, "ADShow Not AT ALL")},
         {{"placement.exit.fallbacks", 1}, {"placement.exit.house.none", 1}}},
        {"nothing in the call names a placement",
         {log_line(4, kCall), analytics(4, "ADShow Not AT ALL"), analytics(4, "ADShow StartApp")},
         {{"placement.unknown.requests", 1}, {"placement.unknown.house.startapp", 1}}},
        {"a later frame's events belong to no call",
         {log_line(4, kCall), ad(4, "admob", "interstitial", "show", 1),
          ad(5, "fb", "interstitial", "load", 0), analytics(5, "ADShow Not AT ALL")},
         {{"placement.gp.requests", 1},
          {"placement.selection.requests", 0},
          {"placement.gp.fallbacks", 0},
          {"placement.selection.loads", 1}}},
        {"the launch's house ad is no fallback",
         {analytics(3, "ADShow fullscreen")},
         {{"placement.unknown.requests", 0}, {"placement.unknown.fallbacks", 0}}},
        {"two calls in one frame",
         {log_line(8, kCall), ad(8, "admob", "interstitial", "show", 0), log_line(8, kCall),
          ad(8, "fb", "interstitial", "load", 1)},
         {{"placement.selection.requests", 1}, {"placement.gp.requests", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Figures f = count(c.events);
        // Goes through at, so the zeros in the lists also cover keys the counter never wrote.
        for (const auto& [key, value] : c.expect) EXPECT_EQ(at(f, key), value) << key;
    }
}

// One mixed session in which doubled, repeated and unpriced events could each be counted wrongly;
// the checks below take them one by one.
TEST(SimulateFigures, VideosBannersNetworksAndConsentAreCountedOnceEach) {
    const Figures f = count({
        // Both analytics clients hear each event: one call, one reward.
        analytics(1, "First RewardVideo Call"),
        analytics(1, "First RewardVideo Call", "facebook"),
        ad(1, "admob", "rewarded", "show", 4, false, 40.5),
        analytics(2, "Video Reward"),
        analytics(2, "Video Reward", "facebook"),
        ad(3, "admob", "banner", "load", -1, true),
        ad(3, "admob", "banner", "loaded"),
        ad(3, "admob", "banner", "show", -1, true),
        ad(4, "admob", "banner", "show", -1, true),
        ad(5, "fb", "interstitial", "load", -1, false),
        ad(6, "fb", "interstitial", "failed"),
        ad(7, "admob", "interstitial", "show", 1, true, 60),
    });
    // The call was heard by two sinks and the reward as well, yet both figures stay at 1.
    EXPECT_EQ(at(f, "placement.rewarded.requests"), 1);
    EXPECT_EQ(at(f, "placement.rewarded.rewards"), 1);
    // The video was shown with personalized false, so it must not add to this figure.
    EXPECT_EQ(at(f, "placement.rewarded.personalized"), 0);
    // The banner was loaded once and shown twice: the request follows the load, while both shows
    // count below.
    EXPECT_EQ(at(f, "placement.banner.requests"), 1);
    EXPECT_EQ(at(f, "placement.banner.shows.admob"), 2);
    EXPECT_EQ(at(f, "network.admob.loaded"), 1);
    EXPECT_EQ(at(f, "network.fb.failed"), 1);
    // An answer is either a loaded or a failed, so the single failure makes one answer although
    // nothing was loaded.
    EXPECT_EQ(at(f, "network.fb.answered"), 1);
    // The two loads, of the banner and of the fb interstitial. Shows and the video's call add
    // nothing here. Of these loads the banner's alone was personalised, hence the 1 below.
    EXPECT_EQ(at(f, "all.requests"), 2);
    EXPECT_EQ(at(f, "all.personalized"), 1);
    // The first full-screen ad was the video; the banner is none.
    EXPECT_EQ(at(f, "all.first_ad_s"), 40.5);
    // The placement keeps its own first time, 60 s, although the video at 40.5 s was the first
    // full-screen ad of the session.
    EXPECT_EQ(at(f, "placement.gp.first_s"), 60);
    // It falls in the distribution's 30-45 s bin, and nothing else does.
    EXPECT_EQ(at(f, "all.first_ad_bin.05"), 1);
    // Adds up the bins under their common key prefix, so a session put into a second bin by
    // mistake would show as 2.
    int binned = 0;
    for (const auto& [key, value] : f)
        if (key.rfind("all.first_ad_bin.", 0) == 0) binned += static_cast<int>(value);
    EXPECT_EQ(binned, 1);
    // eCPM per thousand: two banners at 0.5 and an interstitial at 6; the video has no figure.
    EXPECT_DOUBLE_EQ(at(f, "network.admob.revenue"), (0.5 * 2 + 6) / 1000);
    // Equal to Admob's own figure, 7 / 1000 = 0.007, because the other network in the log showed
    // nothing.
    EXPECT_DOUBLE_EQ(at(f, "all.revenue"), (0.5 * 2 + 6) / 1000);
}

// The consent is stored as 1 and later as 0, and loads on both sides of the change show which
// figures look at the whole session and which start at the withdrawal.
TEST(SimulateFigures, EveryLoadCountsInThePersonalisedFiguresPlacementOrNot) {
    // Writes the ConsentAd setting into the log, where 0 is the withdrawal that the last two
    // figures count from.
    auto stored = [](long frame, int value) {
        return json{{"kind", "store"}, {"frame", frame}, {"key", "ConsentAd"}, {"value", value}};
    };
    const Figures f = count({
        stored(1, 1),
        ad(2, "unityad", "interstitial", "load", -1, true),  // the library's own load
        ad(2, "admob", "interstitial", "load", 1, true),
        stored(3, 0),
        ad(4, "unityad", "interstitial", "load", -1, true),  // a leak: personalised after it
        ad(4, "ironsource", "rewarded", "load", -1, false),
        ad(5, "admob", "interstitial", "load", 1, false),
    });
    // Loads in frames 2, 2, 4, 4 and 5, three of them without a placement. The personalised ones
    // are the two of frame 2 and unityad's in frame 4, which makes 3.
    EXPECT_EQ(at(f, "all.requests"), 5);
    EXPECT_EQ(at(f, "all.personalized"), 3);
    EXPECT_EQ(at(f, "network.unityad.loads"), 2);
    EXPECT_EQ(at(f, "network.unityad.personalized"), 2);
    EXPECT_EQ(at(f, "network.ironsource.personalized"), 0);
    // The setting went to 0 in frame 3, so the loads of frames 4, 4 and 5 count, and of these only
    // unityad's was personalised.
    EXPECT_EQ(at(f, "all.loads_after_withdrawal"), 3);
    EXPECT_EQ(at(f, "all.personalized_after_withdrawal"), 1);
}

// The frame is the same in all these events, so the cases of the audit are told apart by rt, the
// time in seconds.
json scene(double rt, const std::string& op, const std::string& name) {
    return {{"kind", "scene"}, {"frame", 1}, {"rt", rt}, {"op", op}, {"name", name}};
}
// A value of 1 lets the mission run and 0 is the pause; the audit uses this to judge whether an ad
// came while the bus was driving.
json time_scale(double rt, double value) {
    return {{"kind", "time_scale"}, {"frame", 1}, {"rt", rt}, {"value", value}};
}

// Each case gives a session's events and the time of its first press, and lists the findings
// expected; a check left out of the list must be 0.
TEST(SimulateFigures, TheAuditCountsUnaskedFullScreenAdsByWhenTheyCameAndHowLongTheyStayed) {
    struct Case {
        const char* what;
        std::vector<json> events;
        double first_press;
        std::map<std::string, double> expect;  // audit counts; the others are 0
    };
    // The 31 s run from show to show, 40 to 71; from the first ad's closing at 45 it is 26 s. The
    // house ad comes 2 s after Gameplay loads, with time running, and so makes two findings, while
    // the ad at 151 falls in the pause begun at 150 and makes none. The ad at 3 precedes the press
    // at 20. One open from 30 to 46 is held not closable, but those closed after 5 s are not.
    // Rewarded videos 1 s apart, never closed, count nowhere.
    const Case cases[] = {
        {"two interstitials a frame apart",
         {ad(5, "admob", "interstitial", "show", 0, true, 40.0),
          ad(5, "admob", "interstitial", "closed", 0, true, 45.0),
          ad(6, "fb", "interstitial", "show", 0, true, 45.02),
          ad(6, "fb", "interstitial", "closed", 0, true, 50.0)},
         1,
         {{"back_to_back", 1}}},
        {"31 s apart is no finding",
         {ad(5, "admob", "interstitial", "show", 0, true, 40.0),
          ad(5, "admob", "interstitial", "closed", 0, true, 45.0),
          ad(6, "fb", "interstitial", "show", 0, true, 71.0),
          ad(6, "fb", "interstitial", "closed", 0, true, 75.0)},
         1,
         {}},
        {"a house ad right after the mission starts, the bus already rolling",
         {scene(100, "load", "Gameplay"), time_scale(100, 1),
          scene(102, "load_additive", "GifHouseAd"), scene(104, "unload", "GifHouseAd")},
         1,
         {{"at_mission_start", 1}, {"while_mission_runs", 1}}},
        {"a gameplay interstitial on the pause panel",
         {scene(100, "load", "Gameplay"), time_scale(100, 1), time_scale(150, 0),
          ad(9, "fb", "interstitial", "show", 1, true, 151),
          ad(9, "fb", "interstitial", "closed", 1, true, 156)},
         1,
         {}},
        {"one before the first press that never closes",
         {ad(2, "admob", "interstitial", "show", 8, true, 3)},
         20,
         {{"before_first_press", 1}, {"not_closable", 1}}},
        {"open for 16 s",
         {ad(2, "admob", "interstitial", "show", 0, true, 30),
          ad(3, "admob", "interstitial", "closed", 0, true, 46)},
         1,
         {{"not_closable", 1}}},
        {"a rewarded video is the player's own choice",
         {ad(2, "admob", "rewarded", "show", 4, true, 30),
          ad(3, "admob", "rewarded", "show", 4, true, 31)},
         -1,
         {}},
    };
    // All five checks are read in each case, so a finding that should not be there fails as surely
    // as a missing one. A new check has to be added here to be covered.
    const char* checks[] = {"back_to_back", "at_mission_start", "while_mission_runs",
                            "before_first_press", "not_closable"};
    const host::ads::AdProfile p = profile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new counter for each case, so that open ads, the pause and the mission's start do not
        // carry over from the one before.
        FigureCounter counter(p);
        for (const json& e : c.events) counter.take(e);
        // The press is no event in these logs and is handed over separately. It has to come before
        // finish, which gives the figures.
        counter.set_first_press(c.first_press);
        const Figures f = counter.finish();
        for (const char* check : checks) {
            // The expected map is const, so its operator[] cannot be used; count guards at, which
            // would throw for a check not listed.
            const double n = c.expect.count(check) ? c.expect.at(check) : 0;
            EXPECT_EQ(at(f, std::string("audit.") + check), n) << check;
            // The session counts once in the share of sessions, however many it had.
            EXPECT_EQ(at(f, std::string("audit_sessions.") + check), n > 0 ? 1 : 0) << check;
        }
    }
}

TEST(SimulateFigures, TheFirstAdDistributionsBinsAreClosedBelowAndItsLastIsOpen) {
    // Values on both sides of an edge: 4.999 stays in bin 00 and 5 opens bin 01, 299.9 is still in
    // 10 and 300 starts 11. A whole day, 86400 s, stays in 11, as no bin follows it.
    const std::pair<double, const char*> cases[] = {
        {0, "all.first_ad_bin.00"},     {4.999, "all.first_ad_bin.00"},
        {5, "all.first_ad_bin.01"},     {299.9, "all.first_ad_bin.10"},
        {300, "all.first_ad_bin.11"},   {86400, "all.first_ad_bin.11"}};
    for (auto [seconds, bin] : cases) EXPECT_EQ(first_ad_bin(seconds), bin) << seconds;

    // The bins agree with the count of sessions that had an ad, 2 + 1 = 3, and two of the five
    // sessions had none.
    const json histogram = first_ad_histogram({{"sessions", 5},
                                               {"all.first_ad_n", 3},
                                               {"all.first_ad_bin.01", 2},
                                               {"all.first_ad_bin.11", 1}});
    EXPECT_EQ(histogram["bins_seconds"].front(), json::parse("[0, 5]"));
    // The last bin's upper end is null, since it has no limit and JSON has no number for infinity.
    EXPECT_EQ(histogram["bins_seconds"].back(), json::parse("[300, null]"));
    // Twelve entries whatever the figures hold: bins without a key come out as 0, so the position
    // in the list is the bin's number.
    EXPECT_EQ(histogram["sessions"], json::parse("[0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1]"));
    // Derived from the two totals, 5 - 3 = 2, as sessions without an ad are in none of the bins.
    EXPECT_EQ(histogram["without_full_screen_ad"], 2);
}

}  // namespace
}  // namespace adcfg
