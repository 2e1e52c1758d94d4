/*
 * Exercises the curl transport against a real HTTP server on loopback and against local files. A
 * get only opens a request; polling carries it on and sets done, after which error, status and
 * body hold the outcome, and wait can pass the time between polls. The server answers on threads
 * of its own, reading big_body and redirect_target, which a test fills before it asks for a route
 * that uses them. The limits on time and size come from the options each transport is made with
 * and from the kind of content requested.
 */
#include "host/curl_web_transport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/host/test_helpers.h"

namespace {

using host::CurlTransportOptions;
using host::CurlWebTransport;
using host_test::wait_done;
using platform::WebContent;

// An HTTP server on an ephemeral loopback port with the routes these tests need.
class LocalHttpServer {
  public:
    // The routes are in place before the server listens, and the constructor returns only once it
    // is running, so a test's first request finds it ready.
    LocalHttpServer() {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        server_.Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("User-Agent"), "text/plain");
        });
        // The number in the path becomes both the status and part of the body: "/status/404"
        // answers 404 with "body of 404".
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("body of " + std::string(req.matches[1]), "text/plain");
        });
        server_.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(big_body, "application/octet-stream");
        });
        server_.Get("/big-chunked", [this](const httplib::Request&, httplib::Response& res) {
            // No Content-Length: only the transport's own count can stop it.
            res.set_chunked_content_provider(
                "application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
                    // The offset is how much has been sent so far. Reaching the end closes the
                    // body, and an empty big_body ends on the first call.
                    if (offset >= big_body.size()) {
                        sink.done();
                        return true;
                    }
                    // Pieces of 16 KiB and then what is left: 50,000 bytes go out as three pieces
                    // of 16,384 and one of 848.
                    const size_t n = std::min<size_t>(16 * 1024, big_body.size() - offset);
                    // The result of the write is handed back, so the sending ends when the client
                    // has gone away.
                    return sink.write(big_body.data() + offset, n);
                });
        });
        server_.Get("/inflating", [this](const httplib::Request&, httplib::Response& res) {
            // A text type, so the server compresses it for a client that accepts that.
            res.set_content(big_body, "text/plain");
        });
        server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/hello");
        });
        server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/loop");
        });
        // The target is read when the request comes, so a test can set it after the server has
        // started.
        server_.Get("/to-file", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(redirect_target);
        });
        server_.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer back until the test ends, well past the client's time-out.
            while (!release_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("too late", "text/plain");
        });
        // Binding is done here and not on the thread, so the port is known before url() can be
        // called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until the server is stopped, so it needs its own thread.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttpServer() {
        // The order matters. Handlers still looping in "/silent" must be released first, or the
        // server would wait for them while shutting down; stop then lets the listening call
        // return, and the thread must be joined before it is destroyed.
        release_ = true;
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }

    std::string big_body;
    std::string redirect_target;

  private:
    httplib::Server server_;
    std::thread thread_;
    // Atomic because the test's thread sets it while the server's threads read it.
    std::atomic<bool> release_{false};
    int port_ = 0;
};

class CurlWebTransportTest : public ::testing::Test {
  protected:
    // Declared before the transports and so destroyed after them: their open requests are gone
    // before the server shuts down.
    LocalHttpServer server;
    CurlWebTransport web{CurlTransportOptions{std::chrono::seconds(1), std::chrono::seconds(1)}};
    // For bodies of megabytes: the one-second limit above is for the time-out tests, and a
    // loaded machine can take longer than that to move 8 MiB over loopback.
    CurlWebTransport roomy{CurlTransportOptions{std::chrono::seconds(5), std::chrono::seconds(60)}};
};

TEST_F(CurlWebTransportTest, GetReturnsAtOnceAndCompletesOnPoll) {
    auto request = web.get(server.url("/hello"));
    // Nothing may complete inside get, however fast the server is; callers can rely on having the
    // request in hand before it is done.
    EXPECT_FALSE(request->done);
    EXPECT_EQ(web.pending(), 1);
    ASSERT_TRUE(wait_done(web, *request));
    EXPECT_EQ(request->error, "");
    EXPECT_EQ(request->status, 200);
    EXPECT_EQ(request->body, "hello world");
    EXPECT_EQ(request->url, server.url("/hello"));
    EXPECT_EQ(web.pending(), 0);
}

// The run driver waits on the transport between frames while a request is open; the wait must
// end when curl has something to do, and never later than its bound.
TEST_F(CurlWebTransportTest, WaitWakesForTheAnswerAndKeepsToItsBound) {
    using Clock = std::chrono::steady_clock;
    auto seconds_since = [](Clock::time_point t) {
        return std::chrono::duration<double>(Clock::now() - t).count();
    };

    auto started = Clock::now();
    // The bound is ten seconds and the check below allows one, so this passes only if wait returns
    // early when nothing is open.
    EXPECT_TRUE(web.wait(10.0));
    EXPECT_LT(seconds_since(started), 1.0) << "nothing open: nothing to wait for";

    auto request = web.get(server.url("/hello"));
    started = Clock::now();
    int rounds = 0;
    // A wake only means there is something to do; poll does it. One answer may need several wakes,
    // and the round limit stops the loop if it never comes. A single wait that ran to its ten
    // seconds would break the five-second check below.
    for (; !request->done && rounds < 10; ++rounds) {
        ASSERT_TRUE(web.wait(10.0));
        web.poll();
    }
    ASSERT_TRUE(request->done) << "a loopback answer takes a few wakes, not ten";
    EXPECT_EQ(request->body, "hello world");
    EXPECT_LT(seconds_since(started), 5.0) << "each wake came with the data, not at the bound";

    auto quiet = web.get(server.url("/silent"));
    // Sets the request going, so that the timed wait below is for the server's answer.
    web.poll();
    started = Clock::now();
    EXPECT_TRUE(web.wait(0.05));
    // The limit of 0.9 is under the transport's one-second time-out, so it tells a wait that ended
    // at its own bound of 0.05 from one ended by the request timing out.
    EXPECT_LT(seconds_since(started), 0.9) << "a quiet server holds the wait only to its bound";
    EXPECT_FALSE(quiet->done);

    const host_test::TempDir dir;
    host_test::write_file(dir / "a.txt", "file bytes");
    auto file = web.get((dir / "a.txt").string());
    started = Clock::now();
    // The silent request is still open here, so the wait has to notice the file beside a
    // connection that has nothing to give.
    EXPECT_TRUE(web.wait(10.0));
    EXPECT_LT(seconds_since(started), 1.0) << "a file read is ready at once";
    web.poll();
    EXPECT_EQ(file->body, "file bytes");
}

TEST_F(CurlWebTransportTest, SendsItsUserAgent) {
    auto request = web.get(server.url("/agent"));
    ASSERT_TRUE(wait_done(web, *request));
    EXPECT_EQ(request->body, "busgame/0.1");
}

TEST_F(CurlWebTransportTest, HttpErrorStatusesSetTheErrorAndKeepTheBody) {
    struct Case {
        long status;
        std::string error;
    };
    const std::vector<Case> cases = {
        {404, "404 Not Found"},
        {403, "403 Forbidden"},
        {500, "500 Internal Server Error"},
        {503, "503 Service Unavailable"},
        {499, "HTTP 499"},  // no reason phrase known
        {203, ""},          // below 400 is a success
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // An error status is still a complete answer: the caller gets the error text, the status
        // and the body the server sent with it.
        auto request = web.get(server.url("/status/" + std::to_string(c.status)));
        ASSERT_TRUE(wait_done(web, *request));
        EXPECT_EQ(request->status, c.status);
        EXPECT_EQ(request->error, c.error);
        EXPECT_EQ(request->body, "body of " + std::to_string(c.status));
    }
}

TEST_F(CurlWebTransportTest, ConnectionRefusedIsAnError) {
    // Nothing listens on this port, so there is no answer at all, and the status stays 0.
    auto request = web.get("http://127.0.0.1:" + std::to_string(host_test::unused_port()) + "/");
    ASSERT_TRUE(wait_done(web, *request));
    EXPECT_NE(request->error.find("Couldn't connect to server"), std::string::npos)
        << request->error;
    EXPECT_EQ(request->status, 0);
    EXPECT_EQ(request->body, "");
}

TEST_F(CurlWebTransportTest, ServerThatNeverAnswersTimesOut) {
    auto request = web.get(server.url("/silent"));
    // Waits longer than the transport's one-second limit, so it must be the transport that gives
    // up and not the test.
    ASSERT_TRUE(wait_done(web, *request, std::chrono::seconds(4)));
    EXPECT_NE(request->error.find("Timeout"), std::string::npos) << request->error;
    EXPECT_EQ(request->body, "");
}

TEST_F(CurlWebTransportTest, LargeBodiesArriveIntact) {
    // A fixed seed gives the same bytes on every run. They take all values, zero included, so a
    // body handled as a C string would be cut short.
    std::mt19937 random(7);
    // 6 MiB is over the 4 MiB allowed for a Picture and under the 8 MiB for a Gif, which is why
    // the requests below ask for a Gif.
    server.big_body.resize(6 * 1024 * 1024);
    for (char& c : server.big_body) c = static_cast<char>(random());
    for (const char* path : {"/big", "/big-chunked"}) {
        SCOPED_TRACE(path);
        auto request = roomy.get(server.url(path), WebContent::Gif);
        ASSERT_TRUE(wait_done(roomy, *request));
        EXPECT_EQ(request->error, "");
        EXPECT_EQ(request->body.size(), server.big_body.size());
        // Compared inside EXPECT_TRUE so that a failure does not print megabytes of random bytes.
        EXPECT_TRUE(request->body == server.big_body);
    }
}

TEST_F(CurlWebTransportTest, BodiesOverTheCapAreRefusedWithOrWithoutALength) {
    server.big_body.assign(50'000, 'b');
    CurlTransportOptions options;
    // Far below the 1 MiB a text may have, so it is this option that refuses the body.
    options.max_body_bytes = 10'000;
    CurlWebTransport capped(options);
    for (const char* path : {"/big", "/big-chunked"}) {
        SCOPED_TRACE(path);
        auto request = capped.get(server.url(path));
        ASSERT_TRUE(wait_done(capped, *request));
        EXPECT_EQ(request->error, "response body larger than 10000 bytes");
        EXPECT_EQ(request->body, "");
    }
    // Exactly at the cap is still accepted.
    server.big_body.assign(10'000, 'c');
    auto request = capped.get(server.url("/big-chunked"));
    ASSERT_TRUE(wait_done(capped, *request));
    EXPECT_EQ(request->error, "");
    EXPECT_EQ(request->body.size(), 10'000u);
}

TEST_F(CurlWebTransportTest, EachKindOfRequestIsCappedAtItsOwnSizeHoweverTheBodyComes) {
    struct Case {
        WebContent content;
        std::size_t cap;
    };
    const Case cases[] = {
        {WebContent::Text, std::size_t{1} << 20},
        {WebContent::Picture, std::size_t{4} << 20},
        {WebContent::Gif, std::size_t{8} << 20},
    };
    // "/big" announces its length, "/big-chunked" does not, "/inflating" arrives compressed.
    // The server compresses megabytes before its first byte: these requests go through the
    // roomy transport.
    for (const Case& c : cases) {
        // Ties the numbers in this table to the ones the platform code gives out, so changing a
        // cap in one place only fails here.
        EXPECT_EQ(platform::max_body_bytes(c.content), c.cap);
        // The cap itself must pass and one byte more must fail, which pins the comparison:
        // 1,048,576 bytes of text are accepted and 1,048,577 are not.
        for (const std::size_t size : {c.cap, c.cap + 1}) {
            server.big_body.assign(size, 'z');
            for (const char* path : {"/big", "/big-chunked", "/inflating"}) {
                SCOPED_TRACE(std::string(path) + " of " + std::to_string(size) + " bytes");
                auto request = roomy.get(server.url(path), c.content);
                // The longer wait leaves time for the server to compress up to 8 MiB before it
                // answers.
                ASSERT_TRUE(wait_done(roomy, *request, std::chrono::seconds(30)));
                if (size == c.cap) {
                    EXPECT_EQ(request->error, "");
                    EXPECT_EQ(request->body.size(), size);
                } else {
                    // The message gives the cap and not the size that came. For "/inflating" the
                    // bytes counted are those after decompression, as the compressed ones would
                    // fit easily.
                    EXPECT_EQ(request->error,
                              "response body larger than " + std::to_string(c.cap) + " bytes");
                    EXPECT_EQ(request->body, "");
                }
            }
        }
    }
    // A plain get is a text.
    server.big_body.assign((std::size_t{1} << 20) + 1, 'z');
    // Leaves out the content kind, so the default decides the cap.
    auto plain = roomy.get(server.url("/big-chunked"));
    ASSERT_TRUE(wait_done(roomy, *plain));
    EXPECT_EQ(plain->error, "response body larger than 1048576 bytes");
}

TEST_F(CurlWebTransportTest, TheInflatingFixtureReallyArrivesCompressed) {
    // Keeps the test above honest: what curl inflates past the cap is far smaller on the wire.
    server.big_body.assign(std::size_t{2} << 20, 'z');
    httplib::Client client("127.0.0.1", server.port());
    // Keeps the body as it was sent; otherwise the client would inflate it and the size check
    // below would see the full 2 MiB.
    client.set_decompress(false);
    const auto answer = client.Get("/inflating", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->get_header_value("Content-Encoding"), "gzip");
    EXPECT_LT(answer->body.size(), std::size_t{64} << 10);
}

TEST_F(CurlWebTransportTest, ABodyNeverTakesMoreRoomThanItsCap) {
    // A cap that is no power of two: a string doubling its way to 2.9 MB would hold 4 MiB.
    CurlTransportOptions options;
    options.max_body_bytes = 3'000'000;
    CurlWebTransport capped(options);
    server.big_body.resize(2'900'000);
    // The pattern repeats every 251 bytes, so it compresses for "/inflating", yet a lost or
    // shifted byte would still break the comparison.
    for (std::size_t i = 0; i < server.big_body.size(); ++i)
        server.big_body[i] = static_cast<char>(i * 7 % 251);
    for (const char* path : {"/big", "/big-chunked", "/inflating"}) {
        SCOPED_TRACE(path);
        auto request = capped.get(server.url(path), WebContent::Gif);
        ASSERT_TRUE(wait_done(capped, *request));
        EXPECT_EQ(request->error, "");
        EXPECT_TRUE(request->body == server.big_body);
        // The size would be 2,900,000 however the string had grown; only the capacity shows the
        // memory taken.
        EXPECT_LE(request->body.capacity(), options.max_body_bytes);
    }
}

TEST_F(CurlWebTransportTest, RedirectsAreFollowedWithinLimitsAndOnlyToHttp) {
    host_test::TempDir dir;
    host_test::write_file(dir / "secret.txt", "SECRET-CONTENT");
    // The transport does read file URLs when the caller asks for one, as the file tests below
    // show. This target checks that a server cannot send it to one.
    server.redirect_target = "file://" + (dir / "secret.txt").string();

    // All three are opened before the first wait, so a redirect that goes wrong has to leave the
    // others unharmed.
    auto followed = web.get(server.url("/redirect"));
    auto looping = web.get(server.url("/loop"));
    auto to_file = web.get(server.url("/to-file"));
    for (auto* r : {&followed, &looping, &to_file}) ASSERT_TRUE(wait_done(web, **r));

    EXPECT_EQ(followed->error, "");
    EXPECT_EQ(followed->body, "hello world");
    // "/loop" leads back to itself, so only a limit on the number of redirects can end it.
    EXPECT_NE(looping->error.find("redirects"), std::string::npos) << looping->error;
    EXPECT_NE(to_file->error, "");
    // Checked as well as the error, since a failed request could still carry the file's text.
    EXPECT_EQ(to_file->body.find("SECRET"), std::string::npos);
}

TEST_F(CurlWebTransportTest, ManyRequestsRunTogetherAndCallersMayDropThem) {
    std::vector<std::shared_ptr<platform::WebRequest>> kept;
    for (int i = 0; i < 8; ++i) {
        // Even numbers ask for "/hello" and odd ones for a 404, so successes and errors run side
        // by side.
        auto request = web.get(server.url(i % 2 == 0 ? "/hello" : "/status/404"));
        if (i % 3 != 0) kept.push_back(request);  // the others are dropped straight away
    }
    // Requests 0, 3 and 6 have no owner left in the test but still count: the transport keeps its
    // own hold on a request until it finishes.
    EXPECT_EQ(web.pending(), 8);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The deadline ends the loop if a request never finishes, and the check after it then reports
    // the failure.
    while (web.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
        web.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(web.pending(), 0);
    for (const auto& request : kept) EXPECT_TRUE(request->done);
}

TEST_F(CurlWebTransportTest, ShuttingDownCancelsRunningRequests) {
    // Held by pointer so that the test can destroy the transport while the request is still open.
    auto transport = std::make_unique<CurlWebTransport>();
    auto request = transport->get(server.url("/silent"));
    transport->poll();
    transport.reset();
    // The request outlives its transport through the caller's pointer. It must be marked done, or
    // code waiting on it would wait for good.
    EXPECT_TRUE(request->done);
    EXPECT_NE(request->error.find("cancelled"), std::string::npos);
}

TEST(CurlWebTransportFiles, FileUrlsAndAbsolutePathsAreReadOnTheNextPoll) {
    host_test::TempDir dir;
    const auto file = dir / "dir with space" / "ads.xml";
    // The length is given because of the zero byte inside: 6 characters, the zero and 4 more make
    // 11. Without it the string would end after "<ads/>".
    host_test::write_file(file, std::string("<ads/>\0tail", 11));
    // One file in four spellings: a bare path, a URL with plain spaces, a URL with an upper-case
    // scheme and "localhost", and one with its spaces written as %20.
    const std::vector<std::string> urls = {
        file.string(),
        "file://" + file.string(),
        "FILE://localhost" + file.string(),
        "file://" + (dir / "dir%20with%20space" / "ads.xml").string(),
    };
    CurlWebTransport web;
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        auto request = web.get(url);
        EXPECT_FALSE(request->done);
        EXPECT_EQ(web.pending(), 1);
        // A single poll has to be enough for a file, unlike a request to a server.
        web.poll();
        ASSERT_TRUE(request->done);
        EXPECT_EQ(request->error, "");
        EXPECT_EQ(request->body, std::string("<ads/>\0tail", 11));
        EXPECT_EQ(web.pending(), 0);
    }
}

TEST(CurlWebTransportFiles, LocalFilesHaveTheCapOfTheirKind) {
    host_test::TempDir dir;
    const auto file = dir / "splash.png";
    // One byte over what a text may have and well within what a picture may have, so the same file
    // fails or loads by the kind asked for.
    host_test::write_file(file, std::string((std::size_t{1} << 20) + 1, 'p'));
    CurlWebTransport web;
    auto as_text = web.get(file.string());
    auto as_picture = web.get("file://" + file.string(), WebContent::Picture);
    web.poll();
    ASSERT_TRUE(as_text->done && as_picture->done);
    EXPECT_EQ(as_text->error, "file larger than 1048576 bytes: " + file.string());
    EXPECT_EQ(as_text->body, "");
    EXPECT_EQ(as_picture->error, "");
    EXPECT_EQ(as_picture->body.size(), (std::size_t{1} << 20) + 1);
}

TEST(CurlWebTransportFiles, UnreadableOrUnsupportedTargetsFailOnTheNextPoll) {
    host_test::TempDir dir;
    struct Case {
        std::string url;
        std::string error_part;
    };
    // A file URL may name no host or "localhost"; another host is refused rather than ignored. An
    // empty address counts as a path that is not absolute.
    const std::vector<Case> cases = {
        {(dir / "missing.xml").string(), "file not found"},
        {"file://" + (dir / "missing.xml").string(), "file not found"},
        {dir.path().string(), "not a regular file"},
        {"file://otherhost/etc/hosts", "local absolute path"},
        {"relative/config.xml", "not an absolute path"},
        {"ftp://127.0.0.1/config.xml", "Unsupported protocol"},
        {"", "not an absolute path"},
    };
    CurlWebTransport web;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = web.get(c.url);
        // Even a target that can be refused by its text alone is reported through poll, so callers
        // handle every failure in one place.
        EXPECT_FALSE(request->done);
        web.poll();
        ASSERT_TRUE(request->done);
        EXPECT_NE(request->error.find(c.error_part), std::string::npos) << request->error;
        EXPECT_EQ(request->body, "");
    }
}

}  // namespace
