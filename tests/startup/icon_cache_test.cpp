// The cross-promotion icon download: one after another into the persistent
// data folder under the package name, never twice, never outside the folder.
#include <gtest/gtest.h>

#include "ads/sdk/orvex_ads.h"
#include "ads/startup/icon_cache.h"
#include "ads/startup/orveclocal.h"
#include "tests/startup/startup_fixture.h"

using namespace startup_test;
using ZebAdSdk::OrvexAds;

namespace {

// The table fixes what may become part of a path in the data folder. Single dots, dashes,
// underscores and even a leading dot pass, while two dots in a row, either kind of slash, a space,
// a percent sign, a line feed, a non-ASCII byte and the empty name are refused. Refusing the
// percent sign keeps out a slash that is still encoded, as in a%2Fb.
TEST(IconCache, OnlyPlainFileNamesMayNameACacheFile) {
    struct Case {
        const char* name;
        bool safe;
    };
    const Case cases[] = {
        {"com.zebgames.taxi.sim", true},
        {"A-b_9", true},
        {"", false},
        {"..", false},
        {"a..b", false},
        {"a/b", false},
        {"a\\b", false},
        {"a b", false},
        {"a%2Fb", false},
        {"caf\xc3\xa9", false},
        {"a\nb", false},
        {".hidden", true},
    };
    for (const Case& c : cases) EXPECT_EQ(IconCache::is_safe_name(c.name), c.safe) << c.name;
}

class IconDownload : public ::testing::Test {
  protected:
    // The splash of an offline run: no sequence fetches icons by itself.
    IconDownload() : run({.offline = true}) {
        // The order matters: the run must start while offline, and two frames must pass before the
        // controller instance is read. Only then does the network come back, so the requests
        // counted in the tests come from their own calls to loadAddsicon.
        start_with_consent(run);
        run.frames(2);
        controller = Orveclocal::Orveclocal_ins;
        OrvexAds::isBackFilledEnabled = true;
        // The sequence has given up on the network; the fetches below reach the fake server.
        run.device().set_online(true);
    }
    // The ending is .png whatever the address ended in, so com.b.jpg is looked for as com.b.png.
    std::string cached(const std::string& package) {
        return run.data_dir() + "/" + package + ".png";
    }

    TestRun run;
    Orveclocal* controller = nullptr;
};

TEST_F(IconDownload, EntriesAreFetchedOneByOneIntoTheCacheSkippingThoseThatNameNoSafeFile) {
    // Five entries, of which two can be stored: the second yields no package name, the third holds
    // a double dot and percent signs, the fourth backslashes.
    OrvexAds::arlist = {kServer + "promo/icons/com.a.png", "http://127.0.0.1:8765/promo/noext",
                        "http://127.0.0.1:8765/promo/..%2F..%2Fescape.png",
                        "http://127.0.0.1:8765/promo/evil\\..\\x.png",
                        kServer + "promo/icons/com.b.jpg"};
    run.web().respond(kServer + "promo/icons/com.a.png", "icon A", 2);
    run.web().respond(kServer + "promo/icons/com.b.jpg", "icon B bytes", 2);
    controller->loadAddsicon();
    run.frames(1);
    EXPECT_EQ(run.web().request_count(kServer + "promo/icons/com.b.jpg"), 0) << "never in parallel";
    run.frames(6);
    EXPECT_EQ(read_file(cached("com.a")), "icon A");
    EXPECT_EQ(read_file(cached("com.b")), "icon B bytes") << "the bytes as sent, named .png";
    EXPECT_EQ(logs_starting(run, "no package name in icon address, skipped"), 1);
    EXPECT_EQ(logs_starting(run, "unsafe package name in icon address, skipped"), 2);
    // Refused entries move the index on as well: two fetched and three skipped make five, the
    // length of the list.
    EXPECT_EQ(controller->iterateicon, 5);
    for (const auto& url : run.web().requested())
        EXPECT_EQ(url.find("escape"), std::string::npos) << "a refused entry is not fetched";
    EXPECT_FALSE(fs::exists(fs::path(run.data_dir()).parent_path() / "escape.png"));
}

TEST_F(IconDownload, ACachedIconIsNotFetchedAgainAndAFailedDownloadEndsTheChain) {
    write_file(cached("com.a"), "from an earlier run");
    OrvexAds::arlist = {kServer + "promo/icons/com.a.png", kServer + "promo/icons/com.gone.png",
                        kServer + "promo/icons/com.c.png"};
    run.web().fail(kServer + "promo/icons/com.gone.png", "Couldn't connect to server");
    run.web().respond(kServer + "promo/icons/com.c.png", "C");
    controller->loadAddsicon();
    run.frames(10);
    EXPECT_EQ(run.web().request_count(kServer + "promo/icons/com.a.png"), 0);
    EXPECT_EQ(read_file(cached("com.a")), "from an earlier run");
    EXPECT_TRUE(run.logged("Internet not connected-- couldnot find icon"));
    // A good answer was set up for com.c, so a count of zero means the chain stopped at com.gone
    // and never asked.
    EXPECT_EQ(run.web().request_count(kServer + "promo/icons/com.c.png"), 0);
    EXPECT_FALSE(fs::exists(cached("com.c")));
}

TEST_F(IconDownload, OnThePhoneNothingIsFetchedWithoutBackFillAndElsewhereThePackageSlotsAreUsed) {
    OrvexAds::isBackFilledEnabled = false;
    OrvexAds::arlist = {kServer + "promo/icons/com.a.png"};
    controller->loadAddsicon();
    run.frames(5);
    EXPECT_EQ(run.web().request_count(kServer + "promo/icons/com.a.png"), 0);

    run.device().set_platform(platform::RuntimePlatform::Desktop);
    OrvexAds::arrpackages = {};
    OrvexAds::arrpackages[3] = kServer + "promo/icons/com.d.png";
    run.web().respond(kServer + "promo/icons/com.d.png", "D");
    // The walk starts again at slot 0, so slot 3 is reached only by passing three empty ones. The
    // back-fill flag is still false here, which shows that it holds back the phone alone.
    controller->iterateicon = 0;
    controller->loadAddsicon();
    run.frames(5);
    EXPECT_EQ(read_file(cached("com.d")), "D") << "empty slots are passed over";
}

}  // namespace
