/*
 * Tests the static file server over real loopback connections: what it serves, what it logs, which
 * paths it refuses, and how it starts and stops. The fixture builds a small site next to a secret
 * file, starts servers on ports the system picks, and fetches through the curl transport. Requests
 * whose exact text matters are sent raw instead. Log lines come in through a callback under a
 * mutex shared with the tests, which wait for the expected number before comparing.
 */
#include "host/static_file_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/curl_web_transport.h"
#include "tests/host/test_helpers.h"

namespace {

namespace fs = std::filesystem;
using host::StaticFileServer;
using host_test::raw_http;
using host_test::raw_status;
using host_test::wait_done;

// A served folder beside a secret the server must never hand out, reachable from inside the
// root only through a symlink.
class StaticFileServerTest : public ::testing::Test {
  protected:
    // write_file creates the parent folders, so the site folder exists by the time the link is
    // made in it.
    StaticFileServerTest() {
        host_test::write_file(dir / "site" / "ads.xml", "<ads/>");
        host_test::write_file(dir / "site" / "sub" / "note.txt", "note");
        host_test::write_file(dir / "secret.txt", "SECRET");
        fs::create_symlink(dir / "secret.txt", dir / "site" / "link-out");
    }

    // Starts a server on port 0, which lets the system choose a free one. The log callback uses
    // the fixture's mutex and lines, so the server must be destroyed before the fixture; as a
    // local of the test body it is.
    std::unique_ptr<StaticFileServer> serve(bool site_info) {
        auto server = std::make_unique<StaticFileServer>(
            dir / "site", 0, site_info, [this](const std::string& line) {
                std::lock_guard<std::mutex> lock(mutex);
                lines.push_back(line);
            });
        EXPECT_TRUE(server->start()) << server->error();
        return server;
    }

    // Runs one GET to completion, with wait_done's default limit of five seconds. The request is
    // returned even after a timeout, with the failure already recorded.
    std::shared_ptr<platform::WebRequest> fetch(const StaticFileServer& server,
                                                const std::string& path) {
        auto request = web.get("http://127.0.0.1:" + std::to_string(server.port()) + path);
        EXPECT_TRUE(wait_done(web, *request));
        return request;
    }

    std::vector<std::string> logged(std::size_t expected) {
        // The server may log just after the client has its answer.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // The lock is released before each sleep, so that the callback can add its line. More
        // lines than expected are returned as well, so that a surplus one shows up in the
        // comparison.
        while (std::chrono::steady_clock::now() < deadline) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (lines.size() >= expected) return lines;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Out of time: returns what there is, so that the failed comparison shows which lines are
        // missing.
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }

    // Declared first and so destroyed last: the folder outlives the transport that was used on it.
    host_test::TempDir dir;
    host::CurlWebTransport web;
    std::mutex mutex;
    std::vector<std::string> lines;
};

TEST_F(StaticFileServerTest, ServesFilesAnswersMissingOnesAndLogsEachRequest) {
    auto server = serve(false);
    ASSERT_GT(server->port(), 0);

    auto file = fetch(*server, "/ads.xml");
    EXPECT_EQ(file->error, "");
    EXPECT_EQ(file->body, "<ads/>");
    // The query plays no part in finding the file but stays in the log line.
    auto nested = fetch(*server, "/sub/note.txt?v=2");
    EXPECT_EQ(nested->body, "note");
    auto missing = fetch(*server, "/missing.xml");
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->error, "404 Not Found");
    // A folder is answered like a missing file, with neither a listing nor a redirect.
    auto folder = fetch(*server, "/sub");
    EXPECT_EQ(folder->status, 404);

    EXPECT_EQ(logged(4), (std::vector<std::string>{"GET /ads.xml 200", "GET /sub/note.txt?v=2 200",
                                                   "GET /missing.xml 404", "GET /sub 404"}));
}

TEST_F(StaticFileServerTest, SiteInfoPageStandsInForMissingFilesOnly) {
    auto server = serve(true);
    auto missing = fetch(*server, "/missing.xml");
    EXPECT_EQ(missing->status, 200);
    EXPECT_EQ(missing->error, "");
    EXPECT_NE(missing->body.find("site-info"), std::string::npos);
    EXPECT_EQ(fetch(*server, "/ads.xml")->body, "<ads/>");
    // A refused path stays refused: the placeholder is no way round the check.
    EXPECT_EQ(fetch(*server, "/%2e%2e/secret.txt")->status, 403);
}

TEST_F(StaticFileServerTest, PathsLeavingTheRootAreRefused) {
    auto server = serve(false);
    // The same escape in several spellings: plain, percent-encoded in either letter case, with an
    // encoded slash, and with a backslash. In "/sub/../../secret.txt" the first step up only
    // leaves "sub"; the second leaves the root. The link and the encoded nul byte try the same
    // without dot segments.
    const std::vector<std::string> targets = {
        "/../secret.txt",
        "/sub/../../secret.txt",
        "/%2e%2e/secret.txt",
        "/%2E%2E/secret.txt",
        "/sub/%2e%2e/%2e%2e/secret.txt",
        "/..%2fsecret.txt",
        "/%2e%2e%2fsecret.txt",
        "/..\\secret.txt",
        "/link-out",
        "/ads.xml%00.png",
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target);
        // Sent raw: an HTTP client would tidy the dot segments away before sending.
        const std::string answer = raw_http(
            server->port(), "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        const int status = raw_status(answer);
        // Either status will do, since a spelling may be refused as a path or just match no file;
        // what counts is that the secret's text is absent.
        EXPECT_TRUE(status == 403 || status == 404) << answer;
        EXPECT_EQ(answer.find("SECRET"), std::string::npos);
    }
    // Through the real client too.
    auto request = fetch(*server, "/%2e%2e/secret.txt");
    EXPECT_EQ(request->status, 403);
    EXPECT_EQ(request->body.find("SECRET"), std::string::npos);
}

TEST_F(StaticFileServerTest, AnAddressServedAsAnotherFileAnswersWithItWithinTheRootOnly) {
    // Built directly and not through serve(), because the addresses are mapped before the server
    // starts.
    StaticFileServer server(dir / "site", 0, false);
    server.serve_as("/config.xml", "/sub/note.txt");
    // The mapped target gets the same checks as a requested path: a missing one gives 404, and one
    // outside the root, by dots or by link, gives 403.
    server.serve_as("/gone.xml", "/missing.xml");
    server.serve_as("/out.xml", "/../secret.txt");
    server.serve_as("/linked.xml", "/link-out");
    ASSERT_TRUE(server.start()) << server.error();
    EXPECT_EQ(fetch(server, "/config.xml")->body, "note");
    EXPECT_EQ(fetch(server, "/sub/note.txt")->body, "note") << "the file keeps its own address";
    EXPECT_EQ(fetch(server, "/ads.xml")->body, "<ads/>");
    EXPECT_EQ(fetch(server, "/gone.xml")->status, 404);
    EXPECT_EQ(fetch(server, "/out.xml")->status, 403);
    EXPECT_EQ(fetch(server, "/linked.xml")->status, 403);
}

TEST_F(StaticFileServerTest, OnlyGetAndHeadAreAnswered) {
    auto server = serve(false);
    // "Connection: close" lets raw_http return when the server hangs up, without sitting out its
    // receive timeout.
    const std::string post = raw_http(
        server->port(),
        "POST /ads.xml HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(raw_status(post), 405);
    const std::string head =
        raw_http(server->port(), "HEAD /ads.xml HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(raw_status(head), 200);
    EXPECT_EQ(logged(2), (std::vector<std::string>{"POST /ads.xml 405", "HEAD /ads.xml 200"}));
}

TEST_F(StaticFileServerTest, TakenPortFailsToStartAndStopFreesThePort) {
    auto first = serve(false);
    const int port = first->port();

    StaticFileServer second(dir / "site", port, false);
    // The first server still holds the port. The failure must name the port and leave the object
    // reusable, since the same one is started again below.
    EXPECT_FALSE(second.start());
    EXPECT_NE(second.error().find(std::to_string(port)), std::string::npos) << second.error();
    EXPECT_FALSE(second.running());

    first->stop();
    EXPECT_FALSE(first->running());
    EXPECT_TRUE(second.start()) << second.error();
    EXPECT_EQ(second.port(), port);
    // The first server has stopped, so this answer can only come from the second.
    auto request = web.get("http://127.0.0.1:" + std::to_string(port) + "/ads.xml");
    ASSERT_TRUE(wait_done(web, *request));
    EXPECT_EQ(request->body, "<ads/>");
}

TEST_F(StaticFileServerTest, MissingRootFailsToStart) {
    StaticFileServer server(dir / "nowhere", 0, false);
    EXPECT_FALSE(server.start());
    EXPECT_NE(server.error().find("nowhere"), std::string::npos);
}

TEST(StaticFileServerContentType, FollowsTheExtension) {
    // Only the last extension counts, in either letter case: "a.xml.bak" is not XML. Unknown or
    // absent extensions get the general binary type.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a.xml", "application/xml"},
        {"a.XML", "application/xml"},
        {"a.txt", "text/plain"},
        {"a.json", "application/json"},
        {"a.png", "image/png"},
        {"a.jpg", "image/jpeg"},
        {"a.jpeg", "image/jpeg"},
        {"a.gif", "image/gif"},
        {"a.bin", "application/octet-stream"},
        {"noext", "application/octet-stream"},
        {"a.xml.bak", "application/octet-stream"},
    };
    for (const auto& [name, type] : cases) {
        EXPECT_EQ(StaticFileServer::content_type_for(name), type) << name;
    }
}

}  // namespace
