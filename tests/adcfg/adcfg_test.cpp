// adcfg as the maker runs it: the built binary, through the shell.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <map>
#include <optional>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "host/build_settings_file.h"
#include "tools/adcfg/ad_experience.h"
#include "host/curl_web_transport.h"
#include "tests/crypto/padding_near_miss.h"
#include "tests/support/shell_command.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kAdcfg = BUSGAME_BIN_DIR "/adcfg";
const std::string kAssets = BUSGAME_SOURCE_ASSETS;
const std::string kSettings = kAssets + "/settings.json";
// The samples lie beside the assets folder, not in it: assets at /src/assets give
// /src/tests/data/sdk. The macro must not end in a slash, or parent_path() would only strip that
// slash.
const fs::path kSources = fs::path(BUSGAME_SOURCE_ASSETS).parent_path() / "tests/data/sdk";

using Result = testkit::ShellResult;

// Runs a shell command line; stderr goes to `err_file` when given, else is dropped.
Result run(const std::string& command, const std::string& err_file = "/dev/null") {
    // The variable is removed so that a pass phrase in the developer's own environment cannot
    // decide a result. A command may still begin with ADCFG_PASSPHRASE=..., since env applies such
    // an assignment after the removal. The error redirection is appended to the end, so in a line
    // joined with && it belongs to the last command only. The shell splits the words, so paths
    // must hold no spaces.
    return testkit::run_shell("env -u ADCFG_PASSPHRASE " + command + " 2>" + err_file);
}

// Reads in binary, so that comparisons are byte for byte. A file that cannot be opened reads as an
// empty string.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test a scratch folder of its own, removed when the test ends, and helpers that put
// files in it.
class AdcfgTest : public ::testing::Test {
  protected:
    // The process id and the test name keep tests that run at the same time apart. The name of a
    // parameterised test holds a slash, as in NamesEachSwitchThatIsOn/DelayOff, so the folder can
    // be two levels deep and create_directories is needed to make both.
    AdcfgTest() {
        dir = fs::temp_directory_path() /
              ("adcfg-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    ~AdcfgTest() override {
        // The overload with an error code does not report failures by throwing, which a destructor
        // must not let out.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // any command reads it. An existing file is replaced.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // A plain sample with `from` replaced by `to` (the first occurrence).
    std::string edited_sample(const std::string& sample, const std::string& from,
                              const std::string& to) const {
        // The edited copy goes to the scratch folder under the sample's own name and the source
        // stays untouched. A second edit of the same sample in one test starts from the source
        // again and replaces the first copy.
        std::string text = read_file(kSources / sample);
        const auto at = text.find(from);
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. If the
        // sample no longer holds the text, the test fails here and the copy is written unchanged.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        write(sample, text);
        return path(sample);
    }
    fs::path dir;
};

// The order matters: local, account, then full document. The dump shows the state left after the
// last one, and an error names a document by its place in this list.
std::string shipped_documents() {
    return kAssets + "/streaming/BusSim_UserDetails.xml " + kAssets +
           "/server/config/BusSim_account.xml " + kAssets + "/server/config/BusSim_full.xml";
}

// The same three documents in the same order as shipped_documents(), unenciphered, so commands
// that use them need --plain.
std::string plain_sources() {
    return (kSources / "BusSim_UserDetails.xml").string() + " " +
           (kSources / "BusSim_account.xml").string() + " " +
           (kSources / "BusSim_full.xml").string();
}

TEST_F(AdcfgTest, DumpOfTheShippedDocumentsLeavesTheStateOfARunAfterTheFullDocument) {
    const Result r = run(kAdcfg + " dump --settings " + kSettings + " " + shipped_documents());
    // Stops here on failure, because json::parse throws on output that is not JSON.
    ASSERT_EQ(r.status, 0) << r.out;
    const json d = json::parse(r.out);
    EXPECT_EQ(d["xmltype"], "Global");
    EXPECT_EQ(d["isadIDS_loadcounter"], 2);
    EXPECT_EQ(d["isDataRead"], true);
    EXPECT_TRUE(d["error"].is_null());
    // The identifier appears in two parts of the dump, and both must hold the same value whatever
    // the shipped document says.
    EXPECT_EQ(d["settings"]["StartAppID"], d["AdIDs"]["StartAppID"]);
    // The dump says only that a pass phrase is present and never prints its value.
    EXPECT_EQ(d["AGameUtils"]["Cipher_Passwords"], "<set>");
    EXPECT_EQ(d["AGameUtils"]["MORE_APPS_DN"], "ZEB Games");
    EXPECT_TRUE(d["AdIDs"]["AppName"].is_null());  // only setConfig sets it
    EXPECT_EQ(d["OrvexAds"]["isBackFilledEnabled"], true);
    EXPECT_EQ(d["OrvexAds"]["arlistgif"].size(), 10u);
    // The terms add up to 40 entries, so a change in the length of the shipped orders has to be
    // carried over to this sum.
    EXPECT_EQ(d["orders"].size(), 6u + 6 + 5 + 4 + 6 + 2 + 2 + 2 + 7);
    EXPECT_EQ(d["orders"][0],
              json({{"mp_id", 0}, {"network_adname", "admob"}, {"netowrk_adorder", 0}}));
    // Only the last event is checked, which ties the dump to the end of the run.
    const std::vector<json> analytics = d["analytics"];
    EXPECT_EQ(analytics.back(), json({{"sink", "usage"}, {"name", "OnlineGame XML Available"}}));
    EXPECT_FALSE(d["sdk_log"].empty());  // the SDK debug log is on for dump
}

TEST_F(AdcfgTest, ThePassPhraseNeverAppearsInDumpOutput) {
    const std::string phrase = host::BuildSettingsFile::load(kSettings).config_passphrase;
    // An empty phrase would be found at position 0 of any text, so the checks below would fail for
    // the wrong reason.
    ASSERT_FALSE(phrase.empty());
    const Result r =
        run(kAdcfg + " dump --settings " + kSettings + " " + shipped_documents(), path("err.txt"));
    EXPECT_EQ(r.out.find(phrase), std::string::npos);
    EXPECT_EQ(read_file(path("err.txt")).find(phrase), std::string::npos);
    // Not even when a document quotes it.
    const std::string quoting = edited_sample("BusSim_UserDetails.xml", "ZEB Games", phrase);
    const Result q = run(kAdcfg + " dump --plain --settings " + kSettings + " " + quoting);
    EXPECT_EQ(q.status, 0);
    EXPECT_EQ(q.out.find(phrase), std::string::npos);
}

TEST_F(AdcfgTest, PlainSourcesDumpTheSameAsTheShippedDocuments) {
    // Both runs need the same seed, because the native popup pick is random and could otherwise
    // differ between two correct dumps.
    const Result shipped =
        run(kAdcfg + " dump --seed 7 --settings " + kSettings + " " + shipped_documents());
    const Result plain =
        run(kAdcfg + " dump --seed 7 --plain --settings " + kSettings + " " + plain_sources());
    ASSERT_EQ(shipped.status, 0);
    ASSERT_EQ(plain.status, 0);
    // Compared as parsed JSON, so spacing and the order of object keys play no part.
    EXPECT_EQ(json::parse(shipped.out), json::parse(plain.out));
}

TEST_F(AdcfgTest, TheSeedDecidesTheNativePopupPick) {
    // Collects the distinct picks. Each seed is run twice and must repeat its own pick, while the
    // six seeds together must give at least two different ones, so a fixed pick would fail as
    // well.
    std::set<std::string> picks;
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        const std::string cmd = kAdcfg + " dump --plain --seed " + std::to_string(seed) +
                                " --settings " + kSettings + " " +
                                (kSources / "BusSim_UserDetails.xml").string();
        const json a = json::parse(run(cmd).out), b = json::parse(run(cmd).out);
        EXPECT_EQ(a["AdIDs"]["NativeURL"], b["AdIDs"]["NativeURL"]);
        picks.insert(a["AdIDs"]["NativeURL"].get<std::string>());
    }
    EXPECT_GT(picks.size(), 1u);
}

TEST_F(AdcfgTest, PlatformAndInstalledPackagesShapeTheCrossPromotionLists) {
    // Begins with a space because it is appended straight after the options of each command. No
    // seed is given, as nothing checked here is the random pick.
    const std::string docs = " --plain --settings " + kSettings + " " + plain_sources();
    const json android = json::parse(
        run(kAdcfg + " dump --installed com.zebgames.taxi.sim,com.zebgames.fire.truck" + docs).out);
    // Installed games are left out of the promotion: two of them take arlistgif from the ten
    // entries of the first test down to eight.
    EXPECT_EQ(android["OrvexAds"]["arlist"].size(), 8u);
    EXPECT_EQ(android["OrvexAds"]["arlistgif"].size(), 8u);
    const json desktop = json::parse(
        run(kAdcfg + " dump --platform desktop --installed com.zebgames.taxi.sim" + docs).out);
    // On the desktop platform arlist stays empty, yet arrpackages is still filled, here with an
    // icon address that names the installed package.
    EXPECT_TRUE(desktop["OrvexAds"]["arlist"].empty());
    EXPECT_EQ(desktop["OrvexAds"]["arrpackages"][1],
              "http://127.0.0.1:8765/promo/icons/com.zebgames.taxi.sim.png");
}

TEST_F(AdcfgTest, ADocumentThatEndsWithAnErrorIsNamedAndWhatItSetIsShown) {
    // Renaming the attribute takes away a required one, so the parse of the second document stops
    // partway.
    const std::string broken = edited_sample("BusSim_account.xml", "PackageC=", "PackageX=");
    const Result r = run(kAdcfg + " dump --plain --settings " + kSettings + " " +
                         (kSources / "BusSim_UserDetails.xml").string() + " " + broken + " " +
                         (kSources / "BusSim_full.xml").string());
    // The status reports the failure, but standard output still holds a complete JSON dump of what
    // was set until then.
    EXPECT_EQ(r.status, 1);
    const json d = json::parse(r.out);
    // Documents are counted from 1, so the account document is number 2.
    EXPECT_EQ(d["error"]["document"], 2);
    EXPECT_EQ(d["error"]["file"], broken);
    EXPECT_NE(d["error"]["message"].get<std::string>().find("\"PackageC\""), std::string::npos);
    // After all three documents this reads "Global", as the first test shows; the fault in the
    // second keeps it one step behind.
    EXPECT_EQ(d["xmltype"], "AGlobal");                     // not advanced
    EXPECT_EQ(d["OrvexAds"]["isBackFilledEnabled"], true);  // set before the fault
    EXPECT_EQ(d["isadIDS_loadcounter"], 2);
}

TEST_F(AdcfgTest, DumpWithoutAPassPhraseFailsClearly) {
    // Settings without a pass phrase, while run() removes the environment variable, leave the
    // command no source for one.
    write("empty.json", "{}");
    const Result r =
        run(kAdcfg + " dump --settings " + path("empty.json") + " " + shipped_documents(),
            path("err.txt"));
    EXPECT_EQ(r.status, 1);
    // With no pass phrase nothing is dumped at all, unlike a faulty document, which still gives
    // JSON. The reason goes to the error stream.
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(read_file(path("err.txt")).find("adcfg: "), std::string::npos);
}

TEST_F(AdcfgTest, LintIsCleanOnEverySample) {
    for (const char* sample : {"BusSim_UserDetails.xml", "BusSim_account.xml", "BusSim_full.xml"}) {
        // With --plain nothing is deciphered, so no settings are passed.
        const Result plain = run(kAdcfg + " lint --plain " + (kSources / sample).string());
        EXPECT_EQ(plain.status, 0) << plain.out;
    }
    for (const char* shipped :
         {"/streaming/BusSim_UserDetails.xml", "/server/config/BusSim_account.xml",
          "/server/config/BusSim_full.xml"}) {
        // The shipped copies are enciphered, so lint needs the settings for the pass phrase.
        const Result r = run(kAdcfg + " lint --settings " + kSettings + " " + kAssets + shipped);
        EXPECT_EQ(r.status, 0) << r.out;
    }
    // No --kind is given, so this also shows that lint works out the kind of a document and names
    // it.
    EXPECT_NE(run(kAdcfg + " lint --plain " + (kSources / "BusSim_account.xml").string())
                  .out.find("account document"),
              std::string::npos);
}

// ---------------------------------------------------------------- accidental clicks

// How many lines of `out` hold `piece`.
int lines_with(const std::string& out, const std::string& piece) {
    int n = 0;
    std::istringstream in(out);
    // The comparison adds 0 or 1, so a line that holds the piece twice still counts once.
    for (std::string line; std::getline(in, line);) n += line.find(piece) != std::string::npos;
    return n;
}

TEST_F(AdcfgTest, LintWarnsOnTheShippedFullDocumentsAccidentalClickSwitchesWithoutFailing) {
    const Result r = run(kAdcfg + " lint --settings " + kSettings + " " + kAssets +
                         "/server/config/BusSim_full.xml");
    // Warnings leave the status at 0; only problems make lint fail.
    EXPECT_EQ(r.status, 0) << r.out;
    for (const char* name :
         {"\"FBDelayFill\": on", "\"FBDelayPanelFill\": on", "\"FB_BtnInterActableFill\": on"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(lines_with(r.out, std::string("warning: ") + name), 1) << r.out;
    }
    // Together with the loop above, this total means that no fourth switch is warned about.
    EXPECT_EQ(lines_with(r.out, "encouraging accidental clicks"), 3) << r.out;
    // The summary counts the two groups of warnings separately and still calls the document clean.
    EXPECT_EQ(lines_with(r.out, "clean, 3 accidental-click warnings, 3 ad-experience warnings"), 1)
        << r.out;
    EXPECT_EQ(
        lines_with(run(kAdcfg + " lint --plain " + (kSources / "BusSim_account.xml").string()).out,
                   "warning"),
        0)
        << "the account document carries no native switches";
}

// The settings that make full-screen ads at launch or two on the way into a mission.
TEST(AdExperienceLint, NamesEachSettingThatPutsFullScreenAdsWherePlayersFeelThem) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> values;
        std::vector<std::string> named;  // the attributes warned about, in order
    };
    // The baseline must give no warning, so each case shows the effect of its own change. Its " ,
    // " order holds only a separator and spaces and counts as no network, which leaves the
    // selection interstitial as the only one. That is why a delay of 1 is accepted here, but
    // warned about once GpAdOrder names a network.
    const std::map<std::string, std::string> quiet = {
        {"SplashAdOrder", ""}, {"AD_FullScreenHome", "false"}, {"SelectionAdOrder", "admob"},
        {"GpAdOrder", " , "}, {"adDelay", "1"}};
    // Works on a copy of the baseline, so no case sees the changes of another.
    auto with = [&](std::map<std::string, std::string> changes) {
        auto v = quiet;
        for (auto& [k, x] : changes) v[k] = x;
        return v;
    };
    const Case cases[] = {
        {"nothing at launch, one interstitial on the way", quiet, {}},
        {"a splash order", with({{"SplashAdOrder", "admob,fb"}}), {"SplashAdOrder"}},
        {"the home house ad", with({{"AD_FullScreenHome", "True"}}), {"AD_FullScreenHome"}},
        {"both interstitials, the default delay", with({{"GpAdOrder", "fb"}}), {"adDelay"}},
        {"both interstitials, no delay given (1 s)",
         [&] {
             // Removing the key differs from setting it to an empty text: the lookup below then
             // reports the attribute as absent, and the default delay applies.
             auto v = with({{"GpAdOrder", "fb"}});
             v.erase("adDelay");
             return v;
         }(),
         {"adDelay"}},
        {"both, 30 s apart", with({{"GpAdOrder", "fb"}, {"adDelay", "30"}}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls the lint function directly, without the binary. The lookup answers nullopt for an
        // absent attribute and an empty string for an empty one, so the function can tell the two
        // apart.
        const auto lines = adcfg::ad_experience_warnings([&](std::string_view n) {
            auto it = c.values.find(std::string(n));
            return it == c.values.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
        std::vector<std::string> named;
        // Each warning must begin with the attribute name in quotes. For "adDelay" the closing
        // quote is at index 8, so 7 characters are taken from index 1. The order of the warnings
        // counts too, as the lists are compared whole.
        for (const std::string& l : lines) named.push_back(l.substr(1, l.find('"', 1) - 1));
        EXPECT_EQ(named, c.named);
    }
}

// One edit to the full sample and the warning it should lead to for a single switch; warnings
// about other switches are not looked at.
struct ClickCase {
    const char* name;
    const char* from;
    const char* to;
    const char* expected;  ///< a piece of one warning line, or "" for none of that switch
    const char* attribute;
};

// Uses WithParamInterface because AdcfgTest already derives from ::testing::Test; TestWithParam
// would bring in that base a second time.
class LintAccidentalClicks : public AdcfgTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(LintAccidentalClicks, NamesEachSwitchThatIsOn) {
    const ClickCase& c = GetParam();
    const Result r =
        run(kAdcfg + " lint --plain " + edited_sample("BusSim_full.xml", c.from, c.to));
    // The closing quote is part of the search, so a warning about "FBClickFillAdjust" is not taken
    // for one about "FBClickFill".
    const std::string warned = std::string("warning: \"") + c.attribute + "\"";
    // An empty expectation means that no line may warn about this attribute, which is stricter
    // than leaving the text unchecked.
    if (*c.expected)
        EXPECT_EQ(lines_with(r.out, warned + ": " + c.expected), 1) << r.out;
    else
        EXPECT_EQ(lines_with(r.out, warned), 0) << r.out;
}

// LockAbsentIsOn removes the attribute altogether, and the switch still counts as on. An
// adjustment of 50 turns clicks on in 6 of 11 draws and is warned about, while 0 gives no warning.
// The last argument makes each case's name part of the test name, so names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Switches, LintAccidentalClicks,
    ::testing::Values(
        ClickCase{"DelayOff", "FBDelayFill=\"true\"", "FBDelayFill=\"false\"", "", "FBDelayFill"},
        ClickCase{"LockAbsentIsOn", "FB_BtnInterActableFill=\"true\"", "", "absent, so on",
                  "FB_BtnInterActableFill"},
        ClickCase{"ClickFillByDraw", "FBClickFillAdjust=\"-1\"", "FBClickFillAdjust=\"50\"",
                  "50 switches \"FBClickFill\" on by a random draw at the splash native ad (6 of "
                  "11 draws)",
                  "FBClickFillAdjust"},
        ClickCase{"ClickFillNone", "FBClickFillAdjust=\"-1\"", "FBClickFillAdjust=\"0\"", "",
                  "FBClickFillAdjust"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdcfgTest, LintCallsAClickFillAdjustmentThatIsNotAWholeNumberAProblem) {
    const Result r = run(
        kAdcfg + " lint --plain " +
        edited_sample("BusSim_full.xml", "FBClickFillAdjust=\"-1\"", "FBClickFillAdjust=\"12.5\""));
    // A value that cannot be read is a problem, not a warning, so the status is 1 even though a
    // fallback of -1 exists.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines_with(r.out,
                         "\"FBClickFillAdjust\": value \"12.5\" is not a whole number; "
                         "it reads as -1"),
              1)
        << r.out;
}

// One edit to a sample and a piece of the report it must cause. Other problems may be reported as
// well, so one edit can serve several cases: misspelling AdmobInter gives both an unknown
// attribute and a missing one.
struct BrokenCase {
    const char* sample;
    const char* from;
    const char* to;
    const char* kind;      // "" infers
    const char* expected;  // a piece of the problem line
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.sample << ": " << c.from << " -> " << c.to;
}

class LintNamesTheProblem : public AdcfgTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(LintNamesTheProblem, InABrokenCopy) {
    const auto& c = GetParam();
    const std::string file = edited_sample(c.sample, c.from, c.to);
    // An empty kind leaves out the option, so lint has to work out the kind of document from what
    // it is given.
    const Result r = run(kAdcfg + " lint --plain " +
                         (*c.kind ? std::string("--kind ") + c.kind + " " : "") + file);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << "wanted: " << c.expected << "\ngot:\n"
                                                         << r.out;
}

// Positions and popup indexes count from 0: in "fb,admob,unity,applovin" the unknown token is at
// 2. The sample lists three popups, 0 to 2, so a count of 4 misses index 3 and a count of 2 leaves
// index 2 unread. Unclear truth values do not all read alike: "yes" reads as false for
// AD_DailyReward, "not" as true for FBExitFill. The cases have no names and are numbered by place,
// so one inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Problems, LintNamesTheProblem,
    ::testing::Values(
        BrokenCase{"BusSim_UserDetails.xml", "AdmobInter=", "AdmobInterr=", "",
                   "\"AdmobInterr\": not an attribute of the format; did you mean \"AdmobInter\"?"},
        BrokenCase{
            "BusSim_UserDetails.xml", "AdmobInter=", "AdmobInterr=", "",
            "\"AdmobInter\": required in a local document and missing; the parse stops here"},
        BrokenCase{"BusSim_full.xml", "FBNativeLoadingID=", "Unrelated=", "full",
                   "\"Unrelated\": not an attribute"},
        BrokenCase{
            "BusSim_UserDetails.xml", "FBNativeLoadingID=", "XFBNativeLoadingIDX=", "",
            "\"FBNative_Loading_AllID\": missing, and so is its fallback \"FBNativeLoadingID\""},
        BrokenCase{"BusSim_full.xml", "AD_DailyReward=\"true\"", "AD_DailyReward=\"yes\"", "",
                   "\"AD_DailyReward\": value \"yes\" is neither a clear true nor a clear false; "
                   "it reads as false"},
        BrokenCase{"BusSim_full.xml", "FBExitFill=\"false\"", "FBExitFill=\"not\"", "",
                   "it reads as true"},
        BrokenCase{"BusSim_full.xml", "OverrideFlag=\"false\"", "OverrideFlag=\"x\"", "",
                   "\"OverrideFlag\": value \"x\""},
        BrokenCase{"BusSim_account.xml", "BackFillEnabled=\"true\"", "BackFillEnabled=\"on\"", "",
                   "\"BackFillEnabled\": value \"on\""},
        BrokenCase{"BusSim_full.xml", "fb,admob,unityad,applovin", "fb,admob,unity,applovin", "",
                   "\"GpAdOrder\": unknown network token \"unity\" at position 2"},
        BrokenCase{"BusSim_full.xml", "\"fb,unityad,chartboost", "\"fb,,unityad,chartboost", "",
                   "\"ExitAdOrder\": empty token at position 1"},
        BrokenCase{"BusSim_full.xml", "\"admob,fb,applovin,unity\"", "\"admob, fb,applovin,unity\"",
                   "", "\"BannerAdOrder\": token \" fb\" at position 1 has spaces around it"},
        BrokenCase{"BusSim_full.xml", "\"admob,fb,applovin,unity\"", "\"admob,fb,admob\"", "",
                   "\"BannerAdOrder\": token \"admob\" repeated at position 2"},
        BrokenCase{"BusSim_full.xml", "NativePopupCount=\"3\"", "NativePopupCount=\"4\"", "",
                   "\"NativeGameName3\": missing"},
        BrokenCase{"BusSim_full.xml", "NativePopupCount=\"3\"", "NativePopupCount=\"2\"", "",
                   "\"NativeURL2\": beyond \"NativePopupCount\" (2); never read"},
        BrokenCase{"BusSim_full.xml", "NativePopupCount=\"3\"", "NativePopupCount=\"100000\"", "",
                   "above the limit of 1000"},
        // An absent "LocalNativePopup" reads true, so the list is still read.
        BrokenCase{"BusSim_full.xml", "LocalNativePopup=\"true\"", "NativeURL9=\"x\"", "",
                   "\"NativeURL9\": beyond \"NativePopupCount\" (3); never read"},
        BrokenCase{"BusSim_full.xml", "com.zebgames.police.chase.gif", "police-chase", "",
                   "\"GICONUR_C\": address \"http://127.0.0.1:8765/promo/gif/police-chase\" names "
                   "no package"},
        BrokenCase{"BusSim_full.xml", "adDelay=\"1.5\"", "adDelay=\"soon\"", "",
                   "\"adDelay\": value \"soon\""},
        BrokenCase{"BusSim_UserDetails.xml", "NativeTitle=", "adDelay=\"2\" NativeTitle=", "local",
                   "\"adDelay\": not read in a local document"},
        BrokenCase{"BusSim_account.xml", "PackageH=", "PackageZ=", "",
                   "\"PackageH\": required in an account document and missing"}));

// The start of the message that lint, dump and decrypt share; lint and dump may add the reason
// after it, so the tests search for it and do not compare whole lines.
const std::string kWrongPassPhrase = "StringCipher: wrong pass phrase or damaged text";

TEST_F(AdcfgTest, LintReportsADocumentThatDoesNotDecipher) {
    write("phrase.txt", "SomeOtherPhrase9\n");
    // The configured pass phrase is the wrong one here, and it gets past the padding check.
    const std::string configured = host::BuildSettingsFile::load(kSettings).config_passphrase;
    // Enciphered with the phrase in phrase.txt, but chosen so that the configured phrase also
    // yields valid padding. A refusal must therefore come from a later check.
    const std::string near_miss = crypto_test::padding_near_miss(
        read_file(kSources / "BusSim_account.xml"), "SomeOtherPhrase9", configured);
    // An empty result means that no such text was produced, and the rest would test nothing.
    ASSERT_FALSE(near_miss.empty());
    write("other.xml", near_miss);
    const Result r = run(kAdcfg + " lint --settings " + kSettings + " " + path("other.xml"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("does not decipher with the configured pass phrase: " + kWrongPassPhrase),
              std::string::npos)
        << r.out;
    // The same file passes with its own phrase, so the refusal above was due to the phrase and not
    // to the document. It also shows that the line end in the phrase file is not part of the
    // phrase.
    EXPECT_EQ(
        run(kAdcfg + " lint --passphrase-file " + path("phrase.txt") + " " + path("other.xml"))
            .status,
        0);
}

// Whatever gets past the cipher's own checks, a document must still be XML; one that is
// not is a wrong pass phrase or damage, never a document with problems of its own.
TEST_F(AdcfgTest, DumpAndLintRefuseADocumentThatDeciphersToSomethingOtherThanXml) {
    write("phrase.txt", "SomeOtherPhrase9\n");
    std::ofstream(path("words.txt")) << "Route 42 departs at 07:15\n";
    // Enciphered and read back with the same phrase, so the cipher itself has nothing to object to
    // and only the XML check can refuse the text.
    ASSERT_EQ(run(kAdcfg + " encrypt --passphrase-file " + path("phrase.txt") + " < " +
                  path("words.txt") + " > " + path("words.b64"))
                  .status,
              0);
    const std::string with_phrase = " --passphrase-file " + path("phrase.txt") + " ";
    const Result lint = run(kAdcfg + " lint" + with_phrase + path("words.b64"));
    EXPECT_EQ(lint.status, 1);
    EXPECT_NE(lint.out.find("does not decipher"), std::string::npos) << lint.out;
    // The shared message comes first and the reason follows in brackets.
    EXPECT_NE(lint.out.find(kWrongPassPhrase + " (the deciphered text is not well-formed XML"),
              std::string::npos)
        << lint.out;
    const Result dump = run(kAdcfg + " dump" + with_phrase + path("words.b64"));
    EXPECT_EQ(dump.status, 1);
    // Lint reports the refusal as text, while dump puts it into the error object of its JSON.
    EXPECT_NE(json::parse(dump.out)["error"]["message"].get<std::string>().find(kWrongPassPhrase),
              std::string::npos)
        << dump.out;
    // adcfg decrypt takes any text: these words are what was enciphered.
    EXPECT_EQ(run(kAdcfg + " decrypt" + with_phrase + "< " + path("words.b64")).out,
              "Route 42 departs at 07:15\n");
}

TEST_F(AdcfgTest, EncryptDecryptRoundTripWithThePassPhraseFromTheEnvironment) {
    const std::string source = (kSources / "BusSim_full.xml").string();
    // The environment wins over the settings file.
    const Result cipher =
        run("ADCFG_PASSPHRASE=Env0Pass1Phrase2 " + kAdcfg + " encrypt --settings " + kSettings +
            " < " + source + " > " + path("full.b64") + " && cat " + path("full.b64"));
    ASSERT_EQ(cipher.status, 0);
    // The trailing cat puts the enciphered file into cipher.out as well as on disk; the opening
    // tag of the document must not be readable in it.
    EXPECT_EQ(cipher.out.find("<IDs"), std::string::npos);
    // No variable is set here, so the phrase comes from the settings. That it fails proves that
    // the encryption above used the environment's phrase, although the same settings were given.
    EXPECT_EQ(run(kAdcfg + " decrypt --settings " + kSettings + " < " + path("full.b64")).status,
              1);
    const Result back =
        run("ADCFG_PASSPHRASE=Env0Pass1Phrase2 " + kAdcfg + " decrypt < " + path("full.b64"));
    EXPECT_EQ(back.status, 0);
    // The round trip must be exact to the byte, line ends included.
    EXPECT_EQ(back.out, read_file(source));

    // A document that the wrong pass phrase opens past the padding check: no garbage comes out.
    const std::string near_miss =
        crypto_test::padding_near_miss(read_file(source), "Env0Pass1Phrase2", "Env0Pass1Phrase3");
    // Without a near miss the wrong phrase could be stopped by the padding check, and the later
    // check would go untested.
    ASSERT_FALSE(near_miss.empty());
    write("near-miss.b64", near_miss);
    // First the right phrase, to show that the near miss is a sound document and that only the
    // phrase differs in the next run.
    EXPECT_EQ(
        run("ADCFG_PASSPHRASE=Env0Pass1Phrase2 " + kAdcfg + " decrypt < " + path("near-miss.b64"))
            .out,
        read_file(source));
    const Result wrong =
        run("ADCFG_PASSPHRASE=Env0Pass1Phrase3 " + kAdcfg + " decrypt < " + path("near-miss.b64"),
            path("err.txt"));
    EXPECT_EQ(wrong.status, 1);
    // Nothing may reach standard output, since it is often redirected into a file; the message
    // goes to the error stream.
    EXPECT_EQ(wrong.out, "");
    EXPECT_NE(read_file(path("err.txt")).find("adcfg: " + kWrongPassPhrase), std::string::npos)
        << read_file(path("err.txt"));
}

TEST_F(AdcfgTest, EveryCommandHasHelp) {
    // The empty entry asks for the help of adcfg itself, without a command.
    for (const char* command : {"", "encrypt", "decrypt", "dump", "lint", "serve"}) {
        const Result r = run(kAdcfg + " " + command + " --help");
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_NE(r.out.find("--help"), std::string::npos) << command;
    }
}

// The body of a GET, or "" when it fails or takes over 2 s.
std::string http_get(const std::string& url) {
    // The request moves forward only while poll() is called, so the loop drives it, with short
    // sleeps so as not to spin. The deadline uses the steady clock, which a change of the system
    // time does not move.
    host::CurlWebTransport web;
    auto request = web.get(url);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!request->done && std::chrono::steady_clock::now() < deadline) {
        web.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A failure, a timeout and an empty body all give "", so a caller should ask for something
    // whose body is not empty.
    return request->done && request->error.empty() ? request->body : "";
}

// Binding to port 0 lets the kernel choose a free port, which getsockname then reads back in
// network byte order. The socket is closed again so that the server can bind the port; nothing
// reserves it after that, so use it right away.
int free_port() {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    ::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    ::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(sock);
    return ntohs(addr.sin_port);
}

TEST_F(AdcfgTest, ServeAnswersFromTheFolderAndStopsCleanlyOnSigterm) {
    // Content that http_get cannot return by failing, which makes it usable as the sign that the
    // server is up.
    write("probe.txt", "ok\n");
    const std::string port = std::to_string(free_port());
    const std::string root = dir.string();
    const std::string log = path("serve.log");
    // Holds pointers into port and root, so these must be named strings that live past the spawn.
    // The list must end with a null pointer.
    const char* argv[] = {kAdcfg.c_str(), "serve",      root.c_str(),
                          "--port",       port.c_str(), "--site-info-for-missing",
                          nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's error stream, descriptor 2, to a file, where the request lines are looked
    // up at the end.
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Spawned directly and not through run(), which waits for its command. With no shell in
    // between, the pid is adcfg's own, so the signal reaches it and the exit status is its own.
    pid_t pid = 0;
    ASSERT_EQ(
        posix_spawn(&pid, kAdcfg.c_str(), &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    const std::string url = "http://127.0.0.1:" + port;
    std::string probe;
    // The server needs a moment before it listens, and a refused connection gives "", so the probe
    // is repeated: up to 100 times, 50 ms apart, which is 5 s of waiting besides the requests
    // themselves.
    for (int i = 0; i < 100 && probe != "ok\n"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        probe = http_get(url + "/probe.txt");
    }
    // No such file exists in the folder; the option given at the start makes the server answer
    // with the site-info page.
    const std::string missing = http_get(url + "/config/none.xml");
    ::kill(pid, SIGTERM);
    // The child is signalled and waited for before any result is checked, and nothing since the
    // spawn can leave the test early. A failed check therefore leaves no server running.
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    EXPECT_EQ(probe, "ok\n");
    EXPECT_NE(missing.find("site-info"), std::string::npos);
    // Death by the signal itself would not count as an exit, so the server has to handle SIGTERM
    // and return 0.
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    // Read only after the child has ended, so that the log is complete.
    const std::string lines = read_file(log);
    EXPECT_NE(lines.find("GET /probe.txt 200"), std::string::npos) << lines;
}

}  // namespace
