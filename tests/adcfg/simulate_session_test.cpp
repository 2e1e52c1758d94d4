// Sessions played in-process, one after another as a worker plays them: the
// same seed gives the same figures whatever ran before it, and the sessions'
// web answers come from memory, the documents under test in place of the
// shipped ones.
#include "tools/adcfg/simulate_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "host/build_settings_file.h"

namespace adcfg {
namespace {

namespace fs = std::filesystem;
const std::string kAssets = BUSGAME_SOURCE_ASSETS;

// Every test starts from a fresh plan and may change it freely before playing. The folder's name
// holds only the process id, which is enough because tests of one process run in turn and the
// destructor removes it.
class SimulateSession : public ::testing::Test {
  protected:
    fs::path scratch =
        fs::temp_directory_path() / ("simulate-session-" + std::to_string(::getpid()));
    SessionPlan plan;
    SimulateSession() {
        fs::create_directories(scratch);
        plan.assets_dir = kAssets;
        plan.settings = host::BuildSettingsFile::load(kAssets + "/settings.json");
        plan.profile = host::ads::AdProfile::load("default", kAssets + "/ads");
        plan.minutes = 1.5;
        // The date is fixed, so the plan does not depend on the day the tests run. The result is
        // dereferenced unchecked, so the text must stay a valid date.
        plan.date = *platform::CalendarDate::parse("2026-03-02");
        plan.scratch_dir = scratch.string();
    }
    ~SimulateSession() override { fs::remove_all(scratch); }
    // Each call builds a new ServedFiles with nothing read yet. It uses the pass phrase from
    // plan.settings, so the settings must be loaded first.
    ServedFiles shipped() {
        return ServedFiles(kAssets + "/server", kAssets,
                           served_documents({kAssets + "/server/config/BusSim_full.xml"}, false,
                                            plan.settings.config_passphrase));
    }
};

TEST_F(SimulateSession, TheSameSeedGivesTheSameFiguresInAnyOrderAndAcrossTheReset) {
    ServedFiles files = shipped();
    const std::uint32_t a = session_seed(1, 0), b = session_seed(1, 1);
    // The order a, b, a checks that the session between leaves nothing behind. Session b is then
    // played again over fresh files, after three sessions instead of one, and must still match its
    // first run.
    const Figures a_first = run_session(plan, files, 0, a);
    const Figures b_after_a = run_session(plan, files, 1, b);
    const Figures a_after_b = run_session(plan, files, 0, a);
    ServedFiles fresh = shipped();  // nothing read yet: the files' cache changes nothing
    const Figures b_first = run_session(plan, fresh, 1, b);

    EXPECT_EQ(a_first, a_after_b);
    EXPECT_EQ(b_first, b_after_a);
    // Without this, a session that ignored its seed would pass the two checks above.
    EXPECT_NE(a_first, b_after_a);
    // A whole session was played: the start-up's splash, the menu, the banners.
    EXPECT_EQ(a_first.at("sessions"), 1);
    EXPECT_GE(a_first.at("player.menu_visits"), 1);
    EXPECT_GT(a_first.at("placement.banner.requests"), 0);
    EXPECT_GT(a_first.at("all.requests"), 10);
    // Its data folder is gone with it.
    EXPECT_TRUE(fs::is_empty(scratch));
}

TEST_F(SimulateSession, APlayerWhoRefusesConsentAsksForEveryVideoAfterItUnpersonalised) {
    ServedFiles files = shipped();
    // The value is both the setting and the expected figure: at 1 the player refuses and no
    // rewarded request may be personalised, at 0 all that were asked must be.
    for (const double refuse : {1.0, 0.0}) {
        SCOPED_TRACE(refuse);
        plan.mix.refuse_consent = refuse;
        plan.mix.shop_video = 1;  // the first menu's panels first, then the coin shop
        plan.mix.exit = 0;
        const Figures f = run_session(plan, files, 0, session_seed(1, 0));
        EXPECT_EQ(f.at("player.consent_refused"), refuse);
        // Checked first, because a session without a rewarded video would prove nothing about
        // consent.
        ASSERT_EQ(f.count("placement.rewarded.requests"), 1u);
        EXPECT_GE(f.at("placement.rewarded.requests"), 1);
        EXPECT_EQ(f.at("placement.rewarded.personalized"),
                  refuse ? 0 : f.at("placement.rewarded.asked"));
        // The start-up's pre-loads came before the menu: personalised either way.
        EXPECT_EQ(f.at("placement.splash.personalized"), f.at("placement.splash.asked"));
    }
}

TEST_F(SimulateSession, WithNothingFillingNoLoadAfterAWithdrawalIsPersonalised) {
    ServedFiles files = shipped();
    plan.profile = host::ads::AdProfile::load("no-fill", kAssets + "/ads");
    plan.mix.refuse_consent = 1;
    plan.minutes = 3;
    const Figures f = run_session(plan, files, 0, session_seed(1, 0));
    ASSERT_EQ(f.at("player.consent_refused"), 1);
    // The libraries retry by themselves all along: they are counted too.
    EXPECT_GT(f.at("all.loads_after_withdrawal"), 0);
    EXPECT_GT(f.at("network.unityad.loads"), 0);
    EXPECT_EQ(f.at("all.personalized_after_withdrawal"), 0);
}

TEST_F(SimulateSession, AdFatigueEndsSessionsEarlyAndOffChangesNothing) {
    ServedFiles files = shipped();
    plan.minutes = 3;
    // Played before fatigue is set. Both runs share seed and length, so fatigue alone accounts for
    // the differences checked below.
    const Figures off = run_session(plan, files, 0, session_seed(1, 0));
    // With fatigue off the figure is absent altogether, not present as zero.
    EXPECT_EQ(off.count("player.left_by_fatigue"), 0u);
    plan.mix.fatigue = 1;  // the first full-screen ad is the last
    const Figures tired = run_session(plan, files, 0, session_seed(1, 0));
    EXPECT_EQ(tired.at("player.left_by_fatigue"), 1);
    EXPECT_EQ(tired.at("all.fullscreen"), 1);
    EXPECT_LT(tired.at("session.seconds"), off.at("session.seconds"));
    EXPECT_LT(tired.at("all.revenue"), off.at("all.revenue"));
}

TEST_F(SimulateSession, SeedsOfNeighbouringSessionsAndRunsDiffer) {
    std::set<std::uint32_t> seeds;
    // The set drops duplicates, so a single clash among the 2 * 1000 seeds would leave 1999.
    // Simply adding run and index would fail here: run 1 with session 1 and run 2 with session 0
    // both give 2.
    for (std::uint32_t run : {1u, 2u})
        for (long i = 0; i < 1000; ++i) seeds.insert(session_seed(run, i));
    EXPECT_EQ(seeds.size(), 2000u);
    EXPECT_EQ(session_seed(7, 12), session_seed(7, 12));
}

TEST_F(SimulateSession, AnswersComeAtTheNextPollFromTheServedFolderWithTheDocumentsInPlace) {
    // The map's text takes the place of the file at that path under the served folder; other paths
    // are still read from disk.
    ServedFiles files(kAssets + "/server", kAssets, {{"config/BusSim_full.xml", "under test"}});
    SessionWeb web(files);
    struct Case {
        std::string url;
        long status;
        std::string body_starts, error;
    };
    // A query is ignored when the file is looked up. The two ".." addresses, one of them
    // percent-encoded, name a file that does exist just above the served folder, as the plain path
    // further down shows, and must still get 404. Files read by path have no HTTP status, so
    // theirs is 0.
    const Case cases[] = {
        {"http://127.0.0.1:8765/config/BusSim_full.xml", 200, "under test", ""},
        {"http://127.0.0.1:8765/probe.txt?x=1", 200, "", ""},
        {"http://127.0.0.1:8765/config/missing.xml", 404, "", "404 Not Found"},
        {"http://127.0.0.1:8765/../settings.json", 404, "", "404 Not Found"},
        {"http://127.0.0.1:8765/%2e%2e/settings.json", 404, "", "404 Not Found"},
        {kAssets + "/settings.json", 0, "{", ""},
        {"file://" + kAssets + "/settings.json", 0, "{", ""},
        {kAssets + "/no-such-file", 0, "", "file not found"},
        {"relative/path", 0, "", "file not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = web.get(c.url);
        EXPECT_FALSE(r->done);
        web.poll();
        ASSERT_TRUE(r->done);
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->body.rfind(c.body_starts, 0), 0u);
        EXPECT_NE(r->error.find(c.error), std::string::npos) << r->error;
        // An empty text is found in every string, so the search above proves nothing for the cases
        // that expect no error.
        if (c.error.empty()) {
            EXPECT_EQ(r->error, "");
        }
    }
    auto dropped = web.get("http://127.0.0.1:8765/probe.txt");
    // Exactly one, so every answer of the loop has left the queue. Cancelling takes this one out
    // at once, without a poll.
    EXPECT_EQ(web.pending(), 1);
    web.cancel(*dropped);
    EXPECT_EQ(dropped->error, "cancelled");
    EXPECT_EQ(web.pending(), 0);
}

TEST_F(SimulateSession, AnAnswerLargerThanItsKindMayBeFails) {
    // One byte over the limit for text. The same file is asked for as both kinds, so only the kind
    // decides: as text it fails and leaves no partial body, as a GIF it arrives whole.
    const std::string huge(platform::max_body_bytes(platform::WebContent::Text) + 1, 'x');
    ServedFiles files(kAssets + "/server", kAssets, {{"huge.txt", huge}});
    SessionWeb web(files);
    auto text = web.get("http://127.0.0.1:8765/huge.txt");
    auto gif = web.get("http://127.0.0.1:8765/huge.txt", platform::WebContent::Gif);
    web.poll();
    EXPECT_NE(text->error.find("larger than"), std::string::npos);
    EXPECT_TRUE(text->body.empty());
    EXPECT_EQ(gif->error, "");
    EXPECT_EQ(gif->body.size(), huge.size());
}

TEST_F(SimulateSession, DocumentsThatCannotBeServedAreClearErrors) {
    const std::string pass = plan.settings.config_passphrase;
    const std::string plain = (scratch / "plain.xml").string();
    // The unnamed stream is destroyed at the end of the statement, which writes the file out and
    // closes it before it is read below.
    std::ofstream(plain)
        << "<?xml version=\"1.0\"?><ZebAdConfig><IDs AD_RoundRobin=\"true\" /></ZebAdConfig>";
    struct Case {
        std::vector<std::string> docs;
        bool plain;
        const char* says;
    };
    // The same plain file fails when plain XML is not allowed and is accepted after the loop when
    // it is. With plain allowed, a JSON file still fails, being neither kind. No documents and
    // three documents get the same message.
    const Case cases[] = {
        {{(scratch / "none.xml").string()}, false, "cannot read"},
        {{plain}, false, "is not an enciphered configuration document"},
        {{kAssets + "/settings.json"}, true, "(nor plain XML)"},
        {{}, false, "give the online-game document"},
        {{plain, plain, plain}, true, "give the online-game document"},
    };
    for (const Case& c : cases) {
        // Only std::runtime_error is caught; an exception of another type leaves the loop and
        // fails the test.
        try {
            served_documents(c.docs, c.plain, pass);
            ADD_FAILURE() << "served " << (c.docs.empty() ? "" : c.docs[0]);
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // Plain XML is enciphered for serving: the game reads it as a shipped document.
    const auto served = served_documents({plain}, true, pass);
    // The document is filed under the name the game asks for, not under plain.xml. Its root
    // element's name must not be readable in what is served.
    ASSERT_EQ(served.count("config/BusSim_full.xml"), 1u);
    EXPECT_EQ(served.at("config/BusSim_full.xml").find("ZebAdConfig"), std::string::npos);
}

}  // namespace
}  // namespace adcfg
