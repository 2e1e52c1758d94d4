// What the F1 overlay tells about ads, as lines of text.
#include "frontend/inspector.h"

#include <algorithm>

#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/sdk/xml.h"
#include "host/ads/simulated_ad_networks.h"
#include "tests/frontend/render_fixture.h"
#include "tests/support/scripted_ad_network.h"

namespace fronttest {
namespace {

using host::ads::AdProfile;
using platform::ads::AdFormat;

// Builds the overlay's text from different sources of ad state and checks single lines, found by
// how they begin. Readiness comes from simulated networks where the run has them and from the
// registry otherwise, the configuration kind is shared global state, and the last mediation call
// is passed in as a trace. The first line with the prefix is returned, and leading spaces count as
// part of it. Without a match the result is a text naming the prefix, so a failing comparison
// prints what was looked for.
std::string line_starting(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const auto& l : lines)
        if (l.rfind(prefix, 0) == 0) return l;
    return "(no line starting \"" + prefix + "\")";
}

bool has(const std::string& line, const std::string& part) {
    return line.find(part) != std::string::npos;
}

// The harness starts every test with a fresh run state: the document kind is Local.
class InspectorTest : public RenderTest {};

TEST_F(InspectorTest, ShowsTheConfigurationKindAndEachSimulatedNetworksReadiness) {
    // The profile starts with nothing filling, so only the two pairs set below can become ready.
    AdProfile profile = AdProfile::empty();
    profile.at(host::ads::Network::Admob, AdFormat::Interstitial).fill = 1;
    profile.at(host::ads::Network::AudienceNetwork, AdFormat::Banner).fill = 1;
    host::ads::SimulatedAdNetworks networks(nullptr, profile, 3);
    // The clients are handed over before build, so the scene runs with them.
    services.ads = networks.clients();
    build([](engine::Scene&) {});
    auto interstitial = networks.clients().admob->create_interstitial("unit");
    auto banner = networks.clients().audience_network->create_banner_view("unit");
    auto unfilled = networks.clients().admob->create_banner_view(
        "unit", platform::ads::AdmobAdSize::Banner, platform::ads::AdmobAdPosition::Top);
    interstitial->load({});
    banner->load({});
    unfilled->load({});
    // Loading only asks for an ad; the answers arrive as simulated time moves on.
    networks.step(5);

    ZebAdSdk::DocumentKind::expected = ZebAdSdk::AGlobal;
    const auto lines = frontend::inspector_lines(engine, {});
    EXPECT_EQ(line_starting(lines, "configuration"), "configuration: AGlobal");
    const std::string admob = line_starting(lines, "  admob"), fb = line_starting(lines, "  fb");
    EXPECT_TRUE(has(admob, "interstitial ready")) << admob;
    EXPECT_TRUE(has(admob, "banner -")) << admob << ": its banner did not fill";
    EXPECT_TRUE(has(fb, "banner ready")) << fb;
    EXPECT_TRUE(has(fb, "interstitial -")) << fb;
    for (const char* token : {"unityad", "chartboost", "ironsource", "applovin", "startapp"})
        EXPECT_FALSE(has(line_starting(lines, std::string("  ") + token), "ready")) << token;

    // Shown, the interstitial is no longer ready.
    interstitial->show({});
    EXPECT_TRUE(
        has(line_starting(frontend::inspector_lines(engine, {}), "  admob"), "interstitial -"));
}

TEST_F(InspectorTest, WithoutSimulatedNetworksReadinessIsWhatTheRegistryAnswers) {
    build([](engine::Scene&) {});
    test_support::ScriptedNetworks nets;
    nets["chartboost"].interstitial = true;
    AdNetworkRegistry::remove("applovin", nets["applovin"]);
    // With null there are no simulated networks to ask, so the registered ones answer. A network
    // taken out of the registry reads as not registered, which is different from a dash for one
    // that has no ad.
    const auto lines = frontend::ad_inspector_lines(nullptr, {});
    EXPECT_TRUE(has(line_starting(lines, "  chartboost"), "interstitial ready"));
    EXPECT_TRUE(has(line_starting(lines, "  admob"), "interstitial -"));
    EXPECT_TRUE(has(line_starting(lines, "  applovin"), "not registered"));
    EXPECT_EQ(line_starting(lines, "configuration"), "configuration: Local");
}

TEST_F(InspectorTest, TellsTheStepsOfTheLastMediationCall) {
    EXPECT_EQ(line_starting(frontend::ad_inspector_lines(nullptr, {}), "last"),
              "last mediation call: none yet");

    MediationTrace t;
    // The flag picks the wording: false gives order walk, true gives round robin.
    t.start("exit", false);
    // After the name come whether the network was ready, whether a load was started and whether
    // its ad was shown.
    t.tried("fb", false, true, false);
    // The name's leading space is printed as it stands, which is why the expected line has two
    // spaces after the comma.
    t.tried(" admob", false, false, false);
    t.fallback(1, false, "");
    // Both stages are listed, but only the one that showed something supplies the name after
    // shown.
    t.fallback(2, true, "gif");
    auto lines = frontend::ad_inspector_lines(nullptr, t);
    EXPECT_EQ(line_starting(lines, "last"), "last mediation call: exit, order walk");
    EXPECT_EQ(line_starting(lines, "  tried"),
              "  tried: fb not ready (load started),  admob not ready");
    EXPECT_EQ(line_starting(lines, "  fallback"), "  fallback stages: 1 2   shown: gif");

    t.start("selection", true);
    // The trace keeps at most kMaxTries entries and just counts the rest, so three tries beyond
    // the limit end the line with "and 3 more".
    for (size_t i = 0; i < MediationTrace::kMaxTries + 3; ++i) t.tried("admob", true, false, true);
    lines = frontend::ad_inspector_lines(nullptr, t);
    EXPECT_EQ(line_starting(lines, "last"), "last mediation call: selection, round robin");
    EXPECT_TRUE(has(line_starting(lines, "  tried"), "admob ready and 3 more"));
    // Starting a new call cleared the earlier stages and the gif; the name shown now comes from
    // the tries themselves.
    EXPECT_EQ(line_starting(lines, "  fallback"), "  fallback stages: none   shown: admob");
}

}  // namespace
}  // namespace fronttest
