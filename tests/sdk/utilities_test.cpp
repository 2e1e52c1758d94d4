// The SDK's small services: identifier unscrambler, package names, the
// installation id, the package pick, reachability, the reward callback.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/ads_start.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/sdk/unique_id.h"
#include "ads/sdk/utils_zeb_sdk.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using namespace sdk_test;
using ZebAdSdk::OrvexAds;
using ZebAdSdk::UtilsZebSdk;

class UtilitiesTest : public SdkTest {
  protected:
    // The switch outlives a single test and one test below turns it off, so it is turned on again
    // before each one; while it is off, Log records nothing for sdk_logs() to return.
    void SetUp() override { UtilsZebSdk::isDebugOn = true; }
};

struct DecryptCase {
    const char* in;
    const char* out;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// DecryptCase; without it a failed case would be shown as raw bytes.
void PrintTo(const DecryptCase& c, std::ostream* os) {
    *os << '"' << c.in << '"';
}

class DecryptIdTest : public UtilitiesTest, public ::testing::WithParamInterface<DecryptCase> {};

TEST_P(DecryptIdTest, SwapsThePairsBetweenTheKeptEnds) {
    // The first character stays and the rest swap in pairs from index 1; a character left without
    // a partner stays too. In "abcdef", bc becomes cb, de becomes ed and f is left over, giving
    // "acbedf"; in "abcdefg", f has a partner, so the end becomes gf.
    EXPECT_EQ(OrvexAds::decryptID(GetParam().in), GetParam().out);
    // Its own inverse.
    if (*GetParam().out) {
        // A case that expects an empty result is not turned back, because its input could not be
        // recovered.
        EXPECT_EQ(OrvexAds::decryptID(GetParam().out), GetParam().in);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, DecryptIdTest,
                         ::testing::Values(DecryptCase{"abcde", "acbed"},
                                           DecryptCase{"abcdef", "acbedf"},
                                           DecryptCase{"abcdefg", "acbedgf"},
                                           DecryptCase{"lTKi4QpZw7RbN2", "lKT4ipQwZR7Nb2"}));

TEST_F(UtilitiesTest, TooShortIdentifiersGiveNothingAndSaySo) {
    // Lengths 0, 1 and 4 are refused; 5 is the shortest length accepted in the cases above.
    for (const char* shorter : {"", "a", "abcd"}) {
        // Without clearing, the second round would also see the line logged by the first.
        engine.events().clear_recorded();
        EXPECT_EQ(OrvexAds::decryptID(shorter), "");
        EXPECT_EQ(
            sdk_logs(),
            (std::vector<std::string>{"Unable to Decrypt ID. Please verify the Encrypted IDs."}));
    }
}

// One address goes through both variants. They agree where a name can be cut out and differ
// otherwise: the SDK gives nullopt, the screen gives the address itself or, for a segment that is
// only an extension, an empty string.
struct ProductCase {
    const char* address;
    std::optional<std::string> sdk;  // OrvexAds::GetProductName
    const char* screen;              // AdsStart's variant
};

void PrintTo(const ProductCase& c, std::ostream* os) {
    *os << '"' << c.address << '"';
}

class ProductNameTest : public UtilitiesTest, public ::testing::WithParamInterface<ProductCase> {};

TEST_P(ProductNameTest, LastSegmentWithoutItsExtension) {
    EXPECT_EQ(OrvexAds::GetProductName(GetParam().address), GetParam().sdk) << GetParam().address;
    // The test screen's variant hands back what it cannot cut.
    auto& screen = engine.create_object("AdsStart").add_component<ZebAdSdk::AdsStart>();
    EXPECT_EQ(screen.GetProductName(GetParam().address), GetParam().screen) << GetParam().address;
}

TEST_F(UtilitiesTest, TestScreenLogsWhereItCut) {
    auto& screen = engine.create_object("AdsStart").add_component<ZebAdSdk::AdsStart>();
    // The last segment, "b.c.png", is 7 characters long and its extension, ".png", takes 4 of
    // them, which leaves "b.c".
    screen.GetProductName("a/b.c.png");
    EXPECT_TRUE(logged("lastpart-4getstringlenth7"));
}

// The cut runs from the last slash to the last dot. "a/b.c.png" gives the segment "b.c.png" and
// then "b.c", so dots inside a package name survive, and dots in the host part play no role.
INSTANTIATE_TEST_SUITE_P(
    Values, ProductNameTest,
    ::testing::Values(
        ProductCase{"a/b.c.png", "b.c", "b.c"},
        ProductCase{"http://127.0.0.1:8765/promo/icons/com.zebgames.truck.parking.png",
                    "com.zebgames.truck.parking", "com.zebgames.truck.parking"},
        ProductCase{"abc.def.png", std::nullopt, "abc.def.png"},              // no slash
        ProductCase{"http://host/icons", std::nullopt, "http://host/icons"},  // no dot
        // A dot elsewhere but none in the last segment names no package.
        ProductCase{"http://cdn.example.com/icons/truck", std::nullopt,
                    "http://cdn.example.com/icons/truck"},
        ProductCase{"http://h.com/icons/", std::nullopt, "http://h.com/icons/"},
        ProductCase{"http://h.com/icons/.png", std::nullopt, ""}));

TEST_F(UtilitiesTest, UniqueIdIsMadeOnceAndKept) {
    const std::string first = OrvexAds::getUniqueID();
    // The millisecond count runs straight into the two-digit hour with no separator, so the
    // pattern asks for at least 14 digits and then the clock text.
    EXPECT_TRUE(std::regex_match(first, std::regex(R"(\d{14,}\d\d:\d\d \d\d [A-Z][a-z]+,\d{4})")))
        << first;
    EXPECT_EQ(OrvexAds::getUniqueID(), first);
    // This key is part of the stored format: under another key an existing installation would no
    // longer find its id and would get a new one.
    EXPECT_EQ(store.get_string("getUniqueIDs"), first);
}

TEST_F(UtilitiesTest, AStoredUniqueIdIsReturnedAsItIs) {
    store.set_string("getUniqueIDs", "63900000000000010:00 01 January,2026");
    EXPECT_EQ(OrvexAds::getUniqueID(), "63900000000000010:00 01 January,2026");
}

TEST(UniqueIdText, LocalMillisecondsSinceYearOneThenUtcClock) {
    using namespace std::chrono;
    // 2026-12-22 21:24:05.250 UTC.
    const sys_days day = year{2026} / December / 22;
    const system_clock::time_point at =
        day + hours(21) + minutes(24) + seconds(5) + milliseconds(250);
    const long long unix_ms = duration_cast<milliseconds>(at.time_since_epoch()).count();
    // The constant is the number of milliseconds from 1 January of year 1 to the Unix epoch:
    // 719,162 days of 86,400 seconds.
    const long long year_one_ms = unix_ms + 62'135'596'800'000LL;
    // The 5.250 seconds count in the number but do not appear in the clock text, which stops at
    // minutes.
    EXPECT_EQ(ZebAdSdk::unique_id_text(at, seconds(0)),
              std::to_string(year_one_ms) + "21:24 22 December,2026");
    // The count is local time; the clock text stays UTC.
    EXPECT_EQ(ZebAdSdk::unique_id_text(at, hours(5) + minutes(30)),
              std::to_string(year_one_ms + 19'800'000LL) + "21:24 22 December,2026");
    const system_clock::time_point early =
        sys_days{year{2027} / January / 3} + hours(7) + minutes(5);
    // Hour, minute and day are padded to two digits. Only the ending is compared, since the count
    // is checked above.
    EXPECT_TRUE(ZebAdSdk::unique_id_text(early, seconds(0)).ends_with("07:05 03 January,2027"));
}

TEST_F(UtilitiesTest, PackagePickNeverTakesTheTenthSlot) {
    for (int i = 0; i < 10; ++i) OrvexAds::arrpackages[i] = "slot" + std::to_string(i);
    std::set<std::string> seen;
    // The names differ, so the size of the set is the number of slots ever picked. If the nine
    // slots are equally likely, one of them is missed in 2000 draws with a chance of (8/9)^2000,
    // which is practically zero.
    for (int i = 0; i < 2000; ++i) seen.insert(OrvexAds::getaddsurlpackage());
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen.count("slot9"), 0u);
}

// An Android phone whose package manager fails every query.
class FailingDevice : public platform::Device {
  public:
    // It has to be Android, because on another platform isapppresent answers false without
    // reaching the query that throws.
    platform::RuntimePlatform platform() const override {
        return platform::RuntimePlatform::Android;
    }
    std::string application_identifier() const override { return "app"; }
    std::string product_name() const override { return "app"; }
    platform::Reachability reachability() const override {
        return platform::Reachability::ViaLocalAreaNetwork;
    }
    bool is_installed(const std::string&) const override {
        // isapppresent has to turn this exception into false; if it escaped, the test would fail.
        throw std::runtime_error("NameNotFoundException");
    }
    void open_url(const std::string&) override {}
    void quit() override {}
    void set_sleep_timeout(int) override {}
    void play_fullscreen_movie(const std::string&) override {}
};

TEST_F(UtilitiesTest, AppPresenceAsksThePackageManagerOnlyOnAndroid) {
    device.install_package("com.zebgames.taxi.sim");
    EXPECT_TRUE(OrvexAds::isapppresent("com.zebgames.taxi.sim"));
    EXPECT_FALSE(OrvexAds::isapppresent("com.zebgames.other"));
    device.set_platform(platform::RuntimePlatform::Desktop);
    EXPECT_FALSE(OrvexAds::isapppresent("com.zebgames.taxi.sim"));

    FailingDevice failing;
    services.device = &failing;
    EXPECT_FALSE(OrvexAds::isapppresent("com.zebgames.taxi.sim"));
    // The local device dies with this test body, so the services must point at the fixture's
    // device again before that.
    services.device = &device;
}

TEST_F(UtilitiesTest, ReachabilityIsWhatThePlatformReports) {
    device.set_reachability(platform::Reachability::ViaCarrierDataNetwork);
    EXPECT_TRUE(UtilsZebSdk::isInternetConnected());
    device.set_reachability(platform::Reachability::ViaLocalAreaNetwork);
    EXPECT_TRUE(UtilsZebSdk::isInternetConnected());
    // Mobile data and a local network both count as connected; this is the one state that does
    // not.
    device.set_reachability(platform::Reachability::NotReachable);
    EXPECT_FALSE(UtilsZebSdk::isInternetConnected());
}

TEST_F(UtilitiesTest, SdkLogIsItsOwnLogAndOnlyWhileSwitchedOn) {
    UtilsZebSdk::Log("one");
    UtilsZebSdk::isDebugOn = false;
    UtilsZebSdk::Log("two");
    // A line logged while the switch is off is dropped, not held back for later.
    EXPECT_EQ(sdk_logs(), (std::vector<std::string>{"one"}));
    EXPECT_TRUE(logs().empty());
}

TEST_F(UtilitiesTest, SettingsShortcutsAndRating) {
    EXPECT_FALSE(UtilsZebSdk::isRated());
    UtilsZebSdk::setRating();
    EXPECT_TRUE(UtilsZebSdk::isRated());
    EXPECT_EQ(store.get_int("ZEBAppRatedOrNot"), 1);
    store.set_int("flag", 2);
    EXPECT_FALSE(UtilsZebSdk::getBooleanValue("flag"));  // only 1 is true
    UtilsZebSdk::setBooleanValue("flag", true);
    EXPECT_TRUE(UtilsZebSdk::getBooleanValue("flag"));
    EXPECT_EQ(UtilsZebSdk::getAdID("absent"), "");
}

class CountingCallback : public ZebAdSdk::IuserInIcentivizedCallback {
  public:
    void incentivizeUsers() override { ++calls; }
    int calls = 0;
};

TEST_F(UtilitiesTest, RewardGoesToTheRegisteredCallbackOnly) {
    // With no callback registered, the event only logs. It is not kept for later either, as the
    // count of 1 below shows.
    OrvexAds::VideoAdRewardedEvent(10);
    EXPECT_TRUE(sdk_logged("CallbackObj is Null..User will not be rewarded."));
    CountingCallback callback;
    OrvexAds::callbackObj = &callback;
    // The amount of 10 does not reach the callback, since incentivizeUsers takes no argument: one
    // event is one call.
    OrvexAds::VideoAdRewardedEvent(10);
    EXPECT_EQ(callback.calls, 1);
    EXPECT_TRUE(sdk_logged("The Video was successfully shown. User shall be rewarded."));
}

TEST_F(UtilitiesTest, AppIdentityComesFromTheBuildSettings) {
    EXPECT_EQ(AGameUtils::PACKAGE_NAME, "com.zebgames.citybus.driver");
    EXPECT_EQ(AGameUtils::PRODUCT_NAME, "City Bus Driver");
    EXPECT_EQ(AGameUtils::Cipher_Passwords, kTestPassphrase);
    EXPECT_EQ(AGameUtils::EMAIL_ID, "support@zebgames.example");
    AGameUtils::MORE_APPS_DN = "ZEB Games";
    AGameUtils::rateUsLink();
    AGameUtils::moreAppsLink();
    // The links are listed in call order. The first ends in the package name checked above, and
    // the developer name goes out with its space unescaped.
    EXPECT_EQ(device.opened_urls,
              (std::vector<std::string>{"market://details?id=com.zebgames.citybus.driver",
                                        "market://search?q=pub:ZEB Games"}));
}

TEST_F(UtilitiesTest, AnalyticEventsGoOutOnlyFromAPhone) {
    AGameUtils::LogAnalyticEvent("Menu");
    // The event sent from here is discarded, so one "Menu" is expected from two calls.
    device.set_platform(platform::RuntimePlatform::Desktop);
    AGameUtils::LogAnalyticEvent("Menu");
    EXPECT_EQ(usage.events, (std::vector<std::string>{"Menu"}));
}

}  // namespace
