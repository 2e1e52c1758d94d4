// A full document from the real configuration server that names icons on the
// device instead of on the web: none of them is read, nothing of them lands in
// the data folder, and the icons on the web are still fetched.
#include <gtest/gtest.h>

#include <regex>

#include "ads/sdk/string_cipher.h"
#include "tests/served/served_fixture.h"

using namespace served_test;

namespace {

using ServedIcons = ServedTest;

TEST_F(ServedIcons, IconAddressesOffTheWebAreRefusedAndNothingIsCopiedIntoTheDataFolder) {
    TempDir secrets;
    const std::string dir = secrets.path();
    // The files really exist and can be read, so their absence from the data folder later shows a
    // refusal and not a failed read.
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        write_file(dir + "/com.secret." + name + ".png", "SECRET");
    // The folder must exist for the address with "sub/.." in it to lead to a real file.
    fs::create_directories(dir + "/sub");
    const std::string icons = kServer + "promo/icons/";
    // The first six name local files by file URL, file URL with a host, absolute path, a path with
    // "..", another scheme and a climbing relative path. The last four are ordinary web icons.
    const std::string packages[10] = {
        "file://" + dir + "/com.secret.a.png",
        "file://localhost" + dir + "/com.secret.b.png",
        dir + "/com.secret.c.png",
        "file://" + dir + "/sub/../com.secret.d.png",
        "ftp://127.0.0.1:8765/" + dir + "/com.secret.e.png",
        "../../../../../../.." + dir + "/com.secret.f.png",
        icons + "com.zebgames.ambulance.rescue.png",
        icons + "com.zebgames.tractor.farm.png",
        icons + "com.zebgames.fire.truck.png",
        icons + "com.zebgames.coach.tourist.png",
    };
    std::string full =
        read_file(fs::path(kAssets).parent_path() / "tests/data/sdk/BusSim_full.xml");
    for (int i = 0; i < 10; ++i) {
        // Index 0 gives PackageA and index 9 gives PackageJ; the pattern then replaces whatever
        // stands between that attribute's quotes.
        const std::string attribute = std::string("Package") + static_cast<char>('A' + i);
        full = std::regex_replace(full, std::regex(attribute + "=\"[^\"]*\""),
                                  attribute + "=\"" + packages[i] + "\"");
    }
    TempDir root;
    fs::copy(kAssets + "/server", root.path(), fs::copy_options::recursive);
    // The document is enciphered with the passphrase the run deciphers with; plain text would not
    // be read.
    write_file(fs::path(root.path()) / "config" / "BusSim_full.xml",
               EncryptStringSample::StringCipher::Encrypt(full, passphrase()));
    ConfigServer server(root.path());
    ASSERT_TRUE(server.started()) << server.error();

    TempDir data;
    TestRun run({.data_dir = data.path(), .real_web = true});
    start_with_consent(run);
    paced_seconds(run, 5);
    // This must stop the test: had the document not been read, the checks for missing requests and
    // files would pass without proving anything.
    ASSERT_TRUE(run.logged("G")) << "the full document was read";

    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(run.logged(
            "configured address refused, only http:// and https:// are fetched: " + packages[i]))
            << packages[i];
        EXPECT_TRUE(requests_to(run, packages[i]).empty()) << packages[i];
    }
    for (int i = 6; i < 10; ++i) {
        const std::string name = fs::path(packages[i]).filename().string();
        EXPECT_EQ(read_file(fs::path(data.path()) / name),
                  read_file(kAssets + "/server/promo/icons/" + name));
    }
    // Names and contents are both searched, so a copy saved under a different name would be found
    // as well.
    for (const auto& entry : fs::recursive_directory_iterator(data.path())) {
        EXPECT_EQ(entry.path().filename().string().find("secret"), std::string::npos)
            << entry.path();
        if (entry.is_regular_file()) {
            EXPECT_NE(read_file(entry.path()), "SECRET") << entry.path();
        }
    }
}

}  // namespace
