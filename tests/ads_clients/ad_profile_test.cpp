/*
 * Checks how an ad profile is read, both from JSON text and from a file found by name or by path.
 * AdProfile::parse reports failure by returning false with a reason, while AdProfile::load throws
 * a runtime_error, so the tests look at the reason in the one case and at the exception's text in
 * the other. The shipped profiles in the source assets are read as they are, so an edit to them
 * can fail these tests. Figures are looked up by network and format, and a pair that a document
 * leaves out has a fill of 0.
 */
#include "host/ads/ad_profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/support/test_run.h"

namespace {

using host::ads::AdProfile;
using host::ads::Network;
using platform::ads::AdFormat;

const std::string kProfiles = std::string(BUSGAME_SOURCE_ASSETS) + "/ads";

// Turns the exception into its text so that a test can search it. When nothing is thrown the
// returned words match none of the expected texts, and the failure prints them.
std::string load_error(const std::string& name_or_file) {
    try {
        AdProfile::load(name_or_file, kProfiles);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

TEST(AdProfile, TheShippedProfilesGiveEveryNetworkItsInterstitialAndVideo) {
    // The fill of each interstitial and video must lie between the two bounds, both included.
    struct Case {
        const char* name;
        double least_fill, most_fill;
    };
    // Equal bounds pin the value: all-fill must give exactly 1 and no-fill exactly 0, while the
    // default may lie anywhere from 0.5 to 0.95.
    for (Case c : {Case{"default", 0.5, 0.95}, Case{"all-fill", 1, 1}, Case{"no-fill", 0, 0}}) {
        SCOPED_TRACE(c.name);
        AdProfile p = AdProfile::load(c.name, kProfiles);
        EXPECT_EQ(p.name, c.name);
        for (Network n : host::ads::networks()) {
            for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
                const auto& fp = p.at(n, f);
                EXPECT_GE(fp.fill, c.least_fill) << host::ads::network_token(n);
                EXPECT_LE(fp.fill, c.most_fill) << host::ads::network_token(n);
                EXPECT_GT(fp.latency_min, 0);
                // The failure text is required of all-fill too, although its fill of 1 leaves no
                // failure to tell.
                EXPECT_FALSE(fp.error.empty());
                // Every network that can show these formats earns something for them.
                EXPECT_GT(fp.ecpm, 0) << host::ads::network_token(n);
            }
        }
    }
    // The default profile's failure texts are each network's own.
    AdProfile d = AdProfile::load("default", kProfiles);
    EXPECT_EQ(d.at(Network::Admob, AdFormat::Interstitial).error, "No fill.");
    EXPECT_EQ(d.at(Network::StartApp, AdFormat::Interstitial).error, "No ad received");
}

TEST(AdProfile, AFormatLeftOutNeverFillsAndSwitchesAreRead) {
    AdProfile p;
    std::string why;
    // Only one network and one of its formats are given, so the checks below can tell values that
    // were read from values that were left alone.
    ASSERT_TRUE(AdProfile::parse(R"({"networks": {"fb": {
        "banner": {"fill": 0.5, "latency": 2, "error": "Timeout", "show_seconds": 8, "ecpm": 0.4},
        "misbehave": {"display_twice": true, "reward": "late"}}}})",
                                 p, why))
        << why;
    EXPECT_EQ(p.at(Network::AudienceNetwork, AdFormat::Banner).fill, 0.5);
    // A single number for the latency sets both ends of the range, here 2 and 2.
    EXPECT_EQ(p.at(Network::AudienceNetwork, AdFormat::Banner).latency_min, 2);
    EXPECT_EQ(p.at(Network::AudienceNetwork, AdFormat::Banner).latency_max, 2);
    EXPECT_EQ(p.at(Network::AudienceNetwork, AdFormat::Banner).ecpm, 0.4);
    EXPECT_EQ(p.at(Network::AudienceNetwork, AdFormat::Interstitial).fill, 0);
    EXPECT_EQ(p.at(Network::AudienceNetwork, AdFormat::Interstitial).ecpm, 0);
    EXPECT_EQ(p.at(Network::Admob, AdFormat::Banner).fill, 0);
    // The networks are stored by the number of their enum value, so the cast is the index.
    const auto& m = p.networks[static_cast<size_t>(Network::AudienceNetwork)].misbehave;
    EXPECT_TRUE(m.display_twice);
    // A switch the document does not name stays off.
    EXPECT_FALSE(m.close_twice);
    EXPECT_EQ(m.reward, host::ads::RewardTiming::Late);
}

TEST(AdProfile, ABadDocumentSaysWhereAndWhyAndChangesNothing) {
    // Here says is only a part of the reason, so the wording around it may change without failing
    // the test.
    struct Case {
        const char* text;
        const char* says;
    };
    // The reasons name the place by its path, as in networks.admob.video. A range is refused when
    // its ends are reversed, when it starts below 0 or when it has one number, and show_seconds is
    // refused at 0 as well as at 1e9, so it is bounded on both sides.
    const Case cases[] = {
        {"{not json", "not a JSON document"},
        {"[1, 2]", "must be a JSON object"},
        {R"({"networks": {}, "colour": 1})", "unknown key \"colour\""},
        {R"({"name": "x"})", "networks must be an object"},
        {R"({"networks": {"adcolony": {}}})", "unknown network \"adcolony\""},
        {R"({"networks": {"admob": {"video": {}}}})", "networks.admob.video: unknown format"},
        {R"({"networks": {"admob": {"banner": {"fill": 1.5}}}})", "fill must be a number from 0"},
        {R"({"networks": {"admob": {"banner": {"fill": "high"}}}})", "fill must be a number"},
        {R"({"networks": {"admob": {"banner": {"latency": [3, 1]}}}})", "least first"},
        {R"({"networks": {"admob": {"banner": {"latency": [-1, 1]}}}})", "latency must run"},
        {R"({"networks": {"admob": {"banner": {"latency": [1]}}}})", "[least, most]"},
        {R"({"networks": {"admob": {"banner": {"show_seconds": 0}}}})", "show_seconds"},
        {R"({"networks": {"admob": {"banner": {"show_seconds": 1e9}}}})", "show_seconds"},
        {R"({"networks": {"admob": {"banner": {"error": ""}}}})", "failure text"},
        {R"({"networks": {"admob": {"banner": {"ecpm": -2}}}})", "ecpm must be a number from 0"},
        {R"({"networks": {"admob": {"banner": {"fil": 1}}}})", "unknown key \"fil\""},
        {R"({"networks": {"unityad": {"misbehave": {"reward": "sometimes"}}}})",
         "networks.unityad.misbehave: reward must be"},
        {R"({"networks": {"unityad": {"misbehave": {"close_twice": 1}}}})",
         "close_twice must be true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from all-fill makes a partial write visible: its name and its banner fill of 1
        // must both survive the failed parse, even where the text was bad only deep inside.
        AdProfile p = AdProfile::load("all-fill", kProfiles);
        std::string why;
        EXPECT_FALSE(AdProfile::parse(c.text, p, why));
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_EQ(p.name, "all-fill");
        EXPECT_EQ(p.at(Network::Admob, AdFormat::Banner).fill, 1);
    }
}

TEST(AdProfile, IsFoundByNameOrByFileAndAMissingOrBadFileIsAClearError) {
    testkit::TempDir dir;
    // The document has no name of its own, so the profile takes the file's name without its
    // extension, mine.
    const std::string good = dir.path() + "/mine.json";
    std::ofstream(good) << R"({"networks": {"startapp": {"interstitial": {"fill": 1}}}})";
    AdProfile p = AdProfile::load(good, kProfiles);
    EXPECT_EQ(p.name, "mine");
    EXPECT_EQ(p.at(Network::StartApp, AdFormat::Interstitial).fill, 1);

    const std::string bad = dir.path() + "/bad.json";
    // Valid JSON with a fill of 2, above the greatest allowed 1, so the error comes from checking
    // the values.
    std::ofstream(bad) << R"({"networks": {"startapp": {"interstitial": {"fill": 2}}}})";
    // The message joins the file's name with the path of the bad value inside it.
    EXPECT_NE(load_error(bad).find("bad.json is bad: networks.startapp.interstitial: fill"),
              std::string::npos)
        << load_error(bad);
    EXPECT_NE(load_error("sometimes").find("no ad profile sometimes"), std::string::npos);
    // A directory exists but is no profile file, and it gets the same answer as a missing one.
    EXPECT_NE(load_error(dir.path()).find("no ad profile"), std::string::npos);
}

}  // namespace
