// The fetch policy for addresses and file names from configuration documents:
// only the web, or a plain relative name inside the streaming assets folder.
#include "ads/sdk/config_address.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "host/curl_web_transport.h"
#include "host/local_files.h"
#include "platform/engine/runtime.h"
#include "platform/web_transport.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using ZebAdSdk::ConfigAddress;
namespace fs = std::filesystem;

// Tests how a text from a configuration document becomes something to fetch, or is refused. Two
// table tests put the rules for web addresses and for file names to pure functions, without files
// or network. The ConfigLocation tests then go through ConfigAddress::location with a real folder
// and the curl transport behind the engine's services, so an accepted result is actually read and
// a refused one can be shown to cause no request. Refusals are remembered across calls within a
// run, which is why the log is counted before and after.
TEST(ConfigAddress, OnlyWebAddressesWithAHostAreFetched) {
    struct Case {
        const char* address;
        bool fetched;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8765/config/BusSim_full.xml", true},
        {"https://cdn.example.com/promo/icons/com.a.png?v=2#top", true},
        {"HTTPS://CDN.EXAMPLE.COM/a.png", true},
        {"http://user:pw@example.com/a.png", true},
        {"http://[::1]:8765/a.png", true},
        {"http://example.com/sub/../a.png", true},  // the server's path, not the device's
        {"file:///etc/host.conf", false},
        {"FILE:///etc/host.conf", false},
        {"file://localhost/etc/hosts", false},
        {"file:/etc/hosts", false},
        {"/abs/path/x.conf", false},
        {"../../settings.sqlite", false},
        {"promo/icon.png", false},
        {"", false},
        {"ftp://example.com/a.png", false},
        {"gopher://example.com/", false},
        {"data:image/png;base64,AAAA", false},
        {"javascript:alert(1)", false},
        {"httpx://example.com/a.png", false},
        {"http:/example.com/a.png", false},
        {"http:example.com/a.png", false},
        {"http//example.com/a.png", false},
        {"http:///etc/passwd", false},
        {"http://", false},
        {"https://:8765/a.png", false},
        {"http://user@/a.png", false},
        {"http://[]/a.png", false},
        {"http:\\\\example.com\\a.png", false},
        {"http://evil.example\\@good.example/a.png", false},
        {" http://example.com/a.png", false},
        {"http://example.com/a b.png", false},
        {"http://example.com/a.png\n/etc/hosts", false},
        {"http://exa\tmple.com/", false},
        {"http://example.com/\x7f", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConfigAddress::is_web_address(c.address), c.fetched) << c.address;
}

TEST(ConfigAddress, AConfiguredFileNameStaysInsideTheStreamingAssetsFolder) {
    struct Case {
        const char* name;
        const char* path;  // nullptr: refused
    };
    // The rule works on whole segments: "a..b.gif" and ".hidden.gif" are ordinary names, while a
    // segment that is just "." or "..", or is empty as in "gifs//a.gif" and "gifs/", refuses the
    // name. Percent signs, backslashes, colons, tildes, spaces and bytes outside ASCII are refused
    // as they stand, with no decoding first.
    const Case cases[] = {
        {"BusSim_promo.gif", "/assets/streaming/BusSim_promo.gif"},
        {"gifs/com.zebgames.taxi-sim_2.gif", "/assets/streaming/gifs/com.zebgames.taxi-sim_2.gif"},
        {".hidden.gif", "/assets/streaming/.hidden.gif"},
        {"a..b.gif", "/assets/streaming/a..b.gif"},
        {"", nullptr},
        {"/etc/passwd", nullptr},
        {"//etc/passwd", nullptr},
        {"..", nullptr},
        {"../settings.sqlite", nullptr},
        {"gifs/../../settings.sqlite", nullptr},
        {"gifs/./a.gif", nullptr},
        {"gifs//a.gif", nullptr},
        {"gifs/", nullptr},
        {"..%2F..%2Fetc%2Fpasswd", nullptr},
        {"%2e%2e/a.gif", nullptr},
        {"..\\..\\a.gif", nullptr},
        {"C:\\a.gif", nullptr},
        {"file:///etc/passwd", nullptr},
        {"~/a.gif", nullptr},
        {"a gif.gif", nullptr},
        {"a.gif\n", nullptr},
        {"caf\xc3\xa9.gif", nullptr},
        {"\xef\xbc\x8e\xef\xbc\x8e/a.gif", nullptr},  // full-width dots
        {"\xc0\xae\xc0\xae/a.gif", nullptr},          // an overlong "."
    };
    for (const Case& c : cases) {
        // Nothing here creates this folder, so the verdict comes from the text of the name alone.
        const auto path = ConfigAddress::streaming_path(c.name, "/assets/streaming");
        // A separate branch is needed because a std::string must not be built from a null pointer.
        if (c.path == nullptr) {
            EXPECT_EQ(path, std::nullopt) << c.name;
        } else {
            EXPECT_EQ(path, std::optional<std::string>(c.path)) << c.name;
        }
    }
}

// Sets up a streaming folder holding one small file, with a data folder beside it, and puts real
// file and web services in place of the fixture's own. The process id in the folder name keeps
// test processes running side by side apart.
class ConfigLocation : public sdk_test::SdkTest {
  protected:
    ConfigLocation()
        : root(fs::temp_directory_path() / ("config-location-" + std::to_string(::getpid()))),
          files((root / "streaming").string(), (root / "data").string()) {
        fs::create_directories(root / "streaming" / "gifs");
        fs::create_directories(root / "data");
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // any test reads them.
        std::ofstream(root / "streaming" / "gifs" / "promo.gif", std::ios::binary) << "GIF89a";
        // The services hold plain pointers to members of this fixture, so they are good only as
        // long as it lives.
        services.files = &files;
        services.web = &curl;
    }
    ~ConfigLocation() override {
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // The body the run's web transport reads at `location`, or its error.
    std::string fetch(const std::string& location) {
        auto request = engine::Web::get(location, platform::WebContent::Gif);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The transfer moves on only when polled, so this loop has to drive it. The deadline turns
        // a request that never finishes into a failed comparison rather than a hang.
        while (!request->done && std::chrono::steady_clock::now() < deadline) {
            curl.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Body and error share one return value, so a failed read shows its reason in the test's
        // output.
        return request->error.empty() ? request->body : request->error;
    }

    // Must stay declared before the file service, whose initializer builds its two folders from
    // it; members are initialized in order of declaration.
    fs::path root;
    host::LocalFiles files;
    host::CurlWebTransport curl;
};

TEST_F(ConfigLocation, EachPlatformReadsAConfiguredNameWhereItsEngineFindsTheFolder) {
    const std::string folder = (root / "streaming").string();
    struct Case {
        platform::RuntimePlatform platform;
        std::string location;
    };
    const Case cases[] = {
        {platform::RuntimePlatform::Android, folder + "/gifs/promo.gif"},
        {platform::RuntimePlatform::Desktop, "file://" + folder + "/gifs/promo.gif"},
    };
    for (const Case& c : cases) {
        device.set_platform(c.platform);
        const auto location = ConfigAddress::location("gifs/promo.gif");
        // Has to stop the test on failure, since the next line dereferences the result.
        ASSERT_EQ(location, std::optional<std::string>(c.location));
        EXPECT_EQ(fetch(*location), "GIF89a");
        // A web address comes back unchanged on either platform.
        EXPECT_EQ(ConfigAddress::location("http://cdn.example.com/a.gif"),
                  std::optional<std::string>("http://cdn.example.com/a.gif"));
    }
    EXPECT_TRUE(logs().empty());
}

TEST_F(ConfigLocation, ARefusedNameOrAddressCostsOneLogLineARunAndNoRequest) {
    struct Case {
        std::string name;
        std::string log;
    };
    const Case cases[] = {
        {"../data/settings.sqlite",
         "configured file name refused, it must stay inside the streaming assets folder: "
         "../data/settings.sqlite"},
        {"/etc/hosts",
         "configured file name refused, it must stay inside the streaming assets folder: "
         "/etc/hosts"},
        {"file:///etc/hosts",
         "configured file name refused, it must stay inside the streaming assets folder: "
         "file:///etc/hosts"},
        {"http:///etc/hosts",
         "configured address refused, only http:// and https:// are fetched: http:///etc/hosts"},
        {"httpx://a\nb",
         "configured address refused, only http:// and https:// are fetched: "
         "httpx://a?b"},
        {"http://" + std::string(300, 'a') + " ",
         "configured address refused, only http:// and https:// are fetched: http://" +
             std::string(193, 'a') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = logs().size();
        EXPECT_EQ(ConfigAddress::location(c.name), std::nullopt);
        // Stops here on a wrong count, because with no new line the next check would read an older
        // one, or the back of an empty list.
        ASSERT_EQ(logs().size(), before + 1);
        EXPECT_EQ(logs().back(), c.log);
    }
    const auto said = logs().size();
    // The second pass uses the other two entry points. Both still refuse, but add no line, so they
    // share the record of refused texts that location filled.
    for (const Case& c : cases) {
        EXPECT_EQ(ConfigAddress::get_name(c.name, platform::WebContent::Gif), nullptr);
        EXPECT_FALSE(ConfigAddress::accept(c.name));
    }
    EXPECT_EQ(logs().size(), said) << "each text is refused aloud once a run";
    // None of the refusals left a request waiting in the transport.
    EXPECT_EQ(curl.pending(), 0);
}

}  // namespace
