// The shipped files stay in step with their sources and are what the screens
// expect: texts that decipher with the build's pass phrase, real pictures of
// the sizes the layouts are drawn for, and an icon for every app the sample
// configuration promotes.
#include <gtest/gtest.h>

#include <regex>

#include "platform/engine/texture.h"
#include "tests/startup/startup_fixture.h"

using namespace startup_test;
using EncryptStringSample::StringCipher;

namespace {

TEST(ShippedFiles, TheEncipheredTextsOpenWithTheBuildPassPhraseToTheirSources) {
    struct Case {
        const char* shipped;
        const char* source;
    };
    for (const Case c :
         {Case{"BusSim_LoadText.txt", "LoadText.txt"}, Case{"LoadText.txt", "LoadText.txt"},
          Case{"BusSim_UserContent.txt", "UserContent.txt"}}) {
        const std::string shipped = read_file(kAssets + "/streaming/" + c.shipped);
        EXPECT_EQ(StringCipher::Decrypt(shipped, passphrase()), source_text(c.source)) << c.shipped;
    }
}

TEST(ShippedFiles, EveryPictureIsARealPictureOfTheSizeItsScreenIsLaidOutFor) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {
        {"BusSim_ConsentS1.jpg", 1280, 720},    {"BusSim_ConsentS2.jpg", 1280, 720},
        {"BusSim_UserSplash.jpg", 1280, 720},   {"BusSim_PrivacyPanel.jpg", 1000, 640},
        {"BusSim_WithDrawpanel.jpg", 700, 400}, {"BusSim_Disclaimer.png", 900, 160}};
    for (const Case& c : cases) {
        engine::Texture texture(1, 1);
        std::string why;
        ASSERT_TRUE(texture.load_image(read_file(kAssets + "/streaming/" + c.name), &why))
            << c.name << ": " << why;
        EXPECT_EQ(texture.width(), c.width) << c.name;
        EXPECT_EQ(texture.height(), c.height) << c.name;
    }
}

TEST(ShippedFiles, TheSampleServerHasAnIconForEveryPromotedPackage) {
    const std::string account = StringCipher::Decrypt(
        read_file(kAssets + "/server/config/BusSim_account.xml"), passphrase());
    const std::regex package("Package[A-J]=\"http://127\\.0\\.0\\.1:8765/(promo/icons/[^\"]+)\"");
    int icons = 0;
    for (std::sregex_iterator it(account.begin(), account.end(), package), end; it != end; ++it) {
        engine::Texture texture(1, 1);
        EXPECT_TRUE(texture.load_image(read_file(kAssets + "/server/" + (*it)[1].str())))
            << (*it)[1].str();
        ++icons;
    }
    EXPECT_EQ(icons, 10);
}

}  // namespace
