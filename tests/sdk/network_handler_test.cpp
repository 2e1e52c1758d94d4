// The fetch against a real HTTP server on 127.0.0.1, through the real libcurl
// transport, inside an engine.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ads/sdk/network_handler.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/sdk/string_cipher.h"
#include "ads/sdk/utils_zeb_sdk.h"
#include "ads/sdk/zeb_network_handler_delegate.h"
#include "ads/startup/orveclocal.h"
#include "host/curl_web_transport.h"
#include "host/static_file_server.h"
#include "tests/sdk/config_documents.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using namespace sdk_test;
using ZebAdSdk::NetworkHandler;
using ZebAdSdk::OrvexAds;
namespace fs = std::filesystem;

// Records the outcomes it is handed.
class RecordingReceiver : public ZebAdSdk::ZEBNetworkHandlerDelegate {
  public:
    // Outcomes are appended and not overwritten, so a second delivery from the same fetch would
    // show up as an extra entry.
    void NetworkCallFailure(std::string errorMsg) override {
        outcomes.emplace_back("failure", std::move(errorMsg));
    }
    void NetworkCallSuccess(std::string data) override {
        outcomes.emplace_back("success", std::move(data));
    }
    std::vector<std::pair<std::string, std::string>> outcomes;
};

class NetworkHandlerTest : public SdkTest {
  protected:
    NetworkHandlerTest() {
        // The process id and the test name keep the directories apart when several tests run at
        // the same time.
        root = fs::temp_directory_path() /
               ("sdk-fetch-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "config");
        // Puts the real transport in the place the engine's services take theirs from, so requests
        // go over a socket and the fixture's canned answers play no part.
        services.web = &curl;
        ZebAdSdk::UtilsZebSdk::isDebugOn = true;
        receiver = &engine.create_object("Receiver").add_component<RecordingReceiver>();
    }
    ~NetworkHandlerTest() override {
        // The server stops before its directory is deleted, so it is not serving files while they
        // vanish. It is null in a test that never called serve.
        if (server) server->stop();
        std::error_code ignored;
        // The overload with an error code does not throw on a failed removal, which matters
        // because an exception leaving a destructor ends the program.
        fs::remove_all(root, ignored);
    }

    void put(const std::string& name, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the bytes are written out
        // before a request can ask for them.
        std::ofstream(root / name, std::ios::binary) << bytes;
    }

    std::string serve(bool site_info_for_missing = false) {
        // Port 0 lets the system pick a free port. The real number is known once start has run,
        // which is why the address is built afterwards.
        server = std::make_unique<host::StaticFileServer>(root, 0, site_info_for_missing);
        EXPECT_TRUE(server->start()) << server->error();
        return "http://127.0.0.1:" + std::to_string(server->port());
    }

    // Fetches `url` as the account document and runs frames until an outcome (or 10 s).
    std::shared_ptr<NetworkHandler> fetch(ZebAdSdk::ZEBNetworkHandlerDelegate* to,
                                          const std::string& url) {
        Orveclocal::xmltype = ZebAdSdk::AGlobal;
        OrvexAds::AUR = url;
        auto handler = std::make_shared<NetworkHandler>(to);
        // seturl copies the address that belongs to the current kind, so kind and AUR are set
        // before it; Package then starts the request for that address. In another order the
        // request would go out with an old or empty address.
        handler->seturl();
        handler->Package("ignored.package.name");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The handler clears its receiver pointer when it delivers an outcome. If the time runs
        // out first, the pointer is still set in the handler that is returned.
        while (handler->networkDelegate && std::chrono::steady_clock::now() < deadline) {
            engine.frame(1.0 / 60);
            // Frame time is simulated and passes much faster than a real transfer, so the loop
            // gives the server and the socket some real time.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return handler;
    }

    fs::path root;
    host::CurlWebTransport curl;
    std::unique_ptr<host::StaticFileServer> server;
    // Points at a component made through the engine and is not deleted here.
    RecordingReceiver* receiver = nullptr;
};

TEST_F(NetworkHandlerTest, ABodyIsDeliveredOnceAndTheReceiverReleased) {
    put("config/account.txt", "ENCIPHERED-BODY");
    const std::string url = serve() + "/config/account.txt";
    auto handler = fetch(receiver, url);
    EXPECT_EQ(receiver->outcomes, (decltype(receiver->outcomes){{"success", "ENCIPHERED-BODY"}}));
    EXPECT_EQ(handler->networkDelegate, nullptr);
    EXPECT_EQ(handler->url, url);  // the package value changed nothing
    EXPECT_TRUE(sdk_logged("URL is: " + url));
    EXPECT_TRUE(sdk_logged("WWW Ok!: ENCIPHERED-BODY"));
    // Further frames deliver nothing more.
    for (int i = 0; i < 5; ++i) engine.frame(1.0 / 60);
    EXPECT_EQ(receiver->outcomes.size(), 1u);
}

TEST_F(NetworkHandlerTest, AnHttpErrorIsAFailureWithItsText) {
    const std::string url = serve() + "/config/missing.xml";
    fetch(receiver, url);
    // The failure text is made of the status code and its reason phrase.
    EXPECT_EQ(receiver->outcomes, (decltype(receiver->outcomes){{"failure", "404 Not Found"}}));
    EXPECT_TRUE(sdk_logged("WWW Error: 404 Not Found"));
}

TEST_F(NetworkHandlerTest, ThePlaceholderPageCountsAsAMissingDocument) {
    // With this switch the server answers a missing path with its placeholder page. The failure
    // text therefore comes from a look at the body, not from the HTTP status as in the test
    // before.
    const std::string url = serve(true) + "/config/missing.xml";
    fetch(receiver, url);
    EXPECT_EQ(receiver->outcomes, (decltype(receiver->outcomes){{"failure", "No Ad File Found"}}));
}

TEST_F(NetworkHandlerTest, SiteInfoAnywhereInTheBodyCountsButOnlyInSmallLetters) {
    put("config/page.html", "<html><body>welcome to site-info of this host</body></html>");
    put("config/other.html", "<html><body>Site-Info</body></html>");
    const std::string base = serve();
    fetch(receiver, base + "/config/page.html");
    fetch(receiver, base + "/config/other.html");
    // Both fetches report to the same receiver, so index 0 belongs to page.html and index 1 to
    // other.html. The size is asserted first because the lines below index into the list.
    ASSERT_EQ(receiver->outcomes.size(), 2u);
    EXPECT_EQ(receiver->outcomes[0],
              (std::pair<std::string, std::string>{"failure", "No Ad File Found"}));
    EXPECT_EQ(receiver->outcomes[1].first, "success");
}

TEST_F(NetworkHandlerTest, AnEmptyBodyIsASuccess) {
    // A file of zero bytes exists, so the server has a document to send. The handler passes the
    // empty body on and leaves it to the receiver to judge.
    put("config/empty.xml", "");
    fetch(receiver, serve() + "/config/empty.xml");
    EXPECT_EQ(receiver->outcomes, (decltype(receiver->outcomes){{"success", ""}}));
}

TEST_F(NetworkHandlerTest, OfflineNothingIsAskedAndNoOneIsCalled) {
    device.set_online(false);
    // The server is running and would answer this address with a 404, so the missing outcome is
    // due to the device being offline and not to a dead address.
    const std::string url = serve() + "/config/account.xml";
    auto handler = std::make_shared<NetworkHandler>(receiver);
    Orveclocal::xmltype = ZebAdSdk::AGlobal;
    OrvexAds::AUR = url;
    handler->seturl();
    handler->Package("x");
    for (int i = 0; i < 10; ++i) engine.frame(1.0 / 60);
    EXPECT_TRUE(logged("Internet Not Available..."));
    EXPECT_TRUE(receiver->outcomes.empty());
    EXPECT_EQ(handler->networkDelegate, receiver);  // kept: the handler is simply dropped
    EXPECT_EQ(curl.pending(), 0);
}

TEST_F(NetworkHandlerTest, ADocumentAddressThatIsNotOnTheWebIsNeverFetched) {
    // The file exists and can be read, so a transport that accepted a local address would really
    // deliver its text.
    put("config/secret.txt", "LOCAL-SECRET");
    const std::string secret = (root / "config" / "secret.txt").string();
    // Four spellings of the same local file: a file URL without a host, one naming localhost, a
    // bare path, and one that goes through a parent directory.
    for (const std::string& address :
         {"file://" + secret, "file://localhost" + secret, secret,
          "file://" + (root / "config" / "sub" / ".." / "secret.txt").string()}) {
        SCOPED_TRACE(address);
        // The account kind reads AUR and the full kind reads UR, so both ways to an address are
        // tried; the assignment below sets the two together.
        for (const auto kind : {ZebAdSdk::AGlobal, ZebAdSdk::Global}) {
            Orveclocal::xmltype = kind;
            OrvexAds::AUR = OrvexAds::UR = address;
            auto handler = std::make_shared<NetworkHandler>(receiver);
            handler->seturl();
            handler->Package("x");
            for (int i = 0; i < 5; ++i) engine.frame(1.0 / 60);
            EXPECT_EQ(curl.pending(), 0);
            EXPECT_TRUE(receiver->outcomes.empty()) << "like an absent address: no outcome";
            EXPECT_TRUE(logged(
                "configured address refused, only http:// and https:// are fetched: " + address));
        }
    }
    // A successful fetch writes its body to the log, so the file's text would turn up here even if
    // the receiver had missed it.
    for (const auto& line : sdk_logs()) EXPECT_EQ(line.find("LOCAL-SECRET"), std::string::npos);
}

TEST_F(NetworkHandlerTest, TheLocalKindChoosesNoAddress) {
    auto handler = std::make_shared<NetworkHandler>(receiver);
    // Both addresses are filled in, so the empty url expected for the local kind is a matter of
    // the kind and not of a missing value.
    OrvexAds::UR = "http://full";
    OrvexAds::AUR = "http://account";
    Orveclocal::xmltype = ZebAdSdk::Local;
    handler->seturl();
    EXPECT_EQ(handler->url, "");
    Orveclocal::xmltype = ZebAdSdk::Global;
    handler->seturl();
    EXPECT_EQ(handler->url, "http://full");
}

TEST_F(NetworkHandlerTest, TheStartUpControllerFeedsAFetchedDocumentToTheParser) {
    // Enciphered with the fixture's pass phrase, because the controller hands the body to the SDK,
    // which deciphers it before the parse.
    put("config/account.xml",
        EncryptStringSample::StringCipher::Encrypt(document(minimal_account()), kTestPassphrase));
    auto& controller = engine.create_object("Orveclocal").add_component<Orveclocal>();
    fetch(&controller, serve() + "/config/account.xml");
    EXPECT_EQ(Orveclocal::xmltype, ZebAdSdk::Global);
    EXPECT_TRUE(OrvexAds::CrossPromoPackages.has_value());
    EXPECT_TRUE(logged("Acount type complete"));
}

TEST_F(NetworkHandlerTest, AFailedFetchReachesTheSdkAsNoText) {
    auto& controller = engine.create_object("Orveclocal").add_component<Orveclocal>();
    fetch(&controller, serve() + "/config/missing.xml");
    // 1 is the mark init leaves for a fetch without text; a body would have left another value.
    EXPECT_EQ(OrvexAds::isadIDS_loadcounter, 1);
}

TEST_F(NetworkHandlerTest, TheWaitEndsWithTheReceiversObject) {
    put("config/account.txt", "BODY");
    const std::string url = serve() + "/config/account.txt";
    Orveclocal::xmltype = ZebAdSdk::AGlobal;
    OrvexAds::AUR = url;
    auto handler = std::make_shared<NetworkHandler>(receiver);
    handler->seturl();
    handler->Package("x");
    // The request is already under way when the receiver's object is switched off. From then on
    // the wait must not go on, even though the server still answers.
    receiver->object().set_active(false);
    // Sixty frames with 2 ms of sleep give at least 120 ms of real time, room for a small local
    // file to arrive and be delivered wrongly.
    for (int i = 0; i < 60; ++i) {
        engine.frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(receiver->outcomes.empty());
}

}  // namespace
