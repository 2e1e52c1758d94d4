// The splash resources from the shipped files: loading words, disclaimer
// picture, local document, on the phone and elsewhere, and what each damaged
// file costs (only itself: the start-up goes on and nothing stored is lost).
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "ads/startup/orveclocal.h"
#include "consent/privacy_text_getter.h"
#include "tests/startup/startup_fixture.h"

using namespace startup_test;

namespace {

// Reads one word per line into a set, so repeats collapse and a closing line feed adds nothing.
// The size checks against loading_Words therefore hold only while the shipped text repeats no word
// and does not end in a line feed.
std::set<std::string> shipped_words() {
    std::set<std::string> words;
    std::istringstream in(source_text("LoadText.txt"));
    for (std::string w; std::getline(in, w);) words.insert(w);
    return words;
}

std::string streaming_folder(TestRun& run) {
    return run.engine().services().files->streaming_assets_path();
}

TEST(SplashResources, TheLoadingWordsCycleEveryTwoSecondsAfterTheFirstSecond) {
    // No network fills: a splash ad on screen would hold the frames timed here.
    TestRun run{{.ad_profile = "no-fill"}};
    ship_files(run);
    serve_samples(run);  // online, the splash stays up until the timer
    start_with_consent(run);
    run.frames(3);  // the scene is up and the words have arrived
    Orveclocal& controller = *Orveclocal::Orveclocal_ins;
    ASSERT_EQ(controller.loading_Words.size(), shipped_words().size());
    // The first word is due after one second: at 0.9 s the label still has its initial text, and
    // at 1.1 s a word has replaced it. Later changes fall at about 3 s, 5 s and so on.
    run.seconds(0.9);
    EXPECT_EQ(text_of(run, "Splash/LoadingText"), "Loading...");
    run.seconds(0.2);
    const std::set<std::string> words = shipped_words();
    std::set<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        const std::string shown_text = text_of(run, "Splash/LoadingText");
        ASSERT_GT(shown_text.size(), 3u);
        EXPECT_EQ(shown_text.substr(shown_text.size() - 3), "...");
        EXPECT_TRUE(words.count(shown_text.substr(0, shown_text.size() - 3))) << shown_text;
        seen.insert(shown_text);
        // Steps of two seconds keep each reading about 0.1 s after a change, so every pass sees a
        // new draw and none falls on the change itself.
        run.seconds(2);
    }
    // Draws may repeat, so eight readings need not give eight words; the test asks only for at
    // least three different ones.
    EXPECT_GT(seen.size(), 2u) << "a word drawn at random each time";

    // With a single word left the next draw is certain. The loop ended about 0.1 s after a change,
    // so 1.6 s more stays inside the interval and a further 0.5 s, 2.2 s in all, passes its end.
    controller.loading_Words = {"Next"};
    const std::string before = text_of(run, "Splash/LoadingText");
    run.seconds(1.6);
    EXPECT_EQ(text_of(run, "Splash/LoadingText"), before) << "no change within two seconds";
    run.seconds(0.5);
    EXPECT_EQ(text_of(run, "Splash/LoadingText"), "Next...");
}

// The phone asks by plain path and other platforms by file URL, and the words file has a different
// name on each. Requests are counted by exact address, so the right file asked for in the wrong
// form would count as zero.
TEST(SplashResources, EachPlatformAsksForTheShippedFilesWhereItsEngineFindsThem) {
    struct Case {
        platform::RuntimePlatform platform;
        std::string words;  // relative to the streaming assets folder
        bool words_are_file_url;
        bool picture_is_file_url;
    };
    const Case cases[] = {
        {platform::RuntimePlatform::Android, "/BusSim_LoadText.txt", false, false},
        {platform::RuntimePlatform::Desktop, "/LoadText.txt", true, true},
    };
    for (const Case& c : cases) {
        TestRun run({.platform = c.platform});
        ship_files(run);
        start_with_consent(run);
        run.frames(4);
        const std::string folder = streaming_folder(run);
        const std::string words = folder + c.words;
        const std::string picture = folder + "/BusSim_Disclaimer.png";
        EXPECT_EQ(
            run.web().request_count(c.words_are_file_url ? ShippedFiles::file_url(words) : words),
            1);
        EXPECT_EQ(run.web().request_count(c.picture_is_file_url ? ShippedFiles::file_url(picture)
                                                                : picture),
                  1);
        EXPECT_EQ(ShippedFiles::file_url(folder + "/x"), "file://" + folder + "/x")
            << "one slash between the URL's empty host and the absolute path";
        EXPECT_EQ(Orveclocal::Orveclocal_ins->loading_Words.size(), shipped_words().size());
        EXPECT_TRUE(run.logged("localadscomplete")) << "the local document, either way";
        EXPECT_TRUE(shown(run, "Splash/disclamerText"));
        auto* image = run.find("Splash/disclamerText")->get_component<engine::Image>();
        ASSERT_TRUE(image->sprite);
        EXPECT_EQ(image->sprite->texture->width(), 900);
        EXPECT_EQ(image->sprite->pixels_per_unit, 128);
    }
}

// The text is split at line feeds only. The carriage return stays on the first word, the blank
// line gives an empty word and so does the end after the last line feed: four entries from two
// real words.
TEST(SplashResources, AWordsFileEndingInALineFeedYieldsAnEmptyLastWord) {
    AssetsCopy assets;
    // Enciphered with the build's pass phrase, as the loader deciphers what it reads; plain text
    // would fail before any splitting took place.
    write_file(assets.streaming("BusSim_LoadText.txt"),
               EncryptStringSample::StringCipher::Encrypt("Left mirror\r\n\nRight mirror\n",
                                                          passphrase()));
    TestRun run({.assets_dir = assets.path()});
    ship_files(run);
    start_with_consent(run);
    run.frames(3);
    EXPECT_EQ(Orveclocal::Orveclocal_ins->loading_Words,
              (std::vector<std::string>{"Left mirror\r", "", "Right mirror", ""}));
}

// Each case spoils one file in a copy of the assets, and the three flags say what must still work.
// Only the empty local document keeps the sequence from the account document, and even then the
// loading words and the picture arrive.
TEST(SplashResources, ADamagedShippedFileCostsOnlyItselfAndLeavesTheStoreAlone) {
    struct Case {
        const char* name;
        platform::RuntimePlatform platform;
        const char* file;
        std::string bytes;
        const char* log_start;  // the line the damage gives
        bool words;             // the loading words still arrive
        bool disclaimer;        // the disclaimer picture still shows
        bool account_fetch;     // the sequence still reaches the account document
    };
    const auto android = platform::RuntimePlatform::Android;
    const auto desktop = platform::RuntimePlatform::Desktop;
    // The words as they were written, never enciphered.
    const std::string garbage = source_text("LoadText.txt");
    // The same damage is logged differently by platform: on the phone the error surfaces in a
    // routine, elsewhere in the method that reads the file at once.
    const Case cases[] = {
        {"words do not decipher", android, "BusSim_LoadText.txt", garbage,
         "Exception in Orveclocal routine of MainCamera", false, true, true},
        {"privacy text does not decipher", android, "BusSim_UserContent.txt", "%%%",
         "Exception in PrivacyTextGetter routine of MainCamera", true, true, true},
        {"privacy text does not decipher, read at once", desktop, "BusSim_UserContent.txt", "%%%",
         "Exception in PrivacyTextGetter.onloadprivacycontent of MainCamera", true, true, true},
        {"picture is not an image", android, "BusSim_Disclaimer.png", "GIF? no, plain text",
         "picture not loaded, ", true, false, true},
        {"empty local document", android, "BusSim_UserDetails.xml", "",
         "Exception in Orveclocal routine of MainCamera", true, true, false},
        {"empty local document, read at once", desktop, "BusSim_UserDetails.xml", "",
         "Exception in Orveclocal.userDetailsXmlPath of MainCamera", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetsCopy assets;
        // The file is spoilt before the run is built and its files are shipped, so the start-up
        // never sees the good copy.
        write_file(assets.streaming(c.file), c.bytes);
        TestRun run({.assets_dir = assets.path(), .platform = c.platform});
        ship_files(run);
        // Progress is stored before the start so that the checks at the end can show that a failed
        // file neither resets nor overwrites it.
        run.store().set_int("TotalEarning", 700);
        run.store().set_int("UnlockedLevel", 3);
        start_with_consent(run);
        run.frames(10);
        // Exactly one such line: the damage is reported, and the failing step is not run over and
        // over.
        EXPECT_EQ(logs_starting(run, c.log_start), 1);
        EXPECT_EQ(!Orveclocal::Orveclocal_ins->loading_Words.empty(), c.words);
        EXPECT_EQ(shown(run, "Splash/disclamerText"), c.disclaimer);
        EXPECT_EQ(run.web().request_count(kAccountUrl), c.account_fetch ? 1 : 0);
        EXPECT_EQ(logs_starting(run, "NET ((((((((((((((((((((((((("), 1) << "the probe still ran";
        // The splash must still hand over to the main menu, and the store is read only after that,
        // so the whole start-up has had its chance to change it.
        ASSERT_TRUE(run.until_scene("Main_Menu", 40)) << "the start-up goes on";
        EXPECT_EQ(run.store().get_int("TotalEarning"), 700);
        EXPECT_EQ(run.store().get_int("UnlockedLevel"), 3);
        EXPECT_EQ(run.store().get_int("ConsentAd"), 1);
    }
}

}  // namespace
