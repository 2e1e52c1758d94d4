// A web request nobody can read any more (its routine stopped, its owner gone) is cancelled at
// the end of the frame instead of running on until the transport's time-out.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "host/curl_web_transport.h"
#include "platform/engine/runtime.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/fake_web_transport.h"

using engine::GameObject;
using engine::Scene;

namespace {
// The fixture makes the transport hang on this address, so a request for it stays pending until it
// is cancelled.
constexpr const char* kAccount = "http://config.test/account.xml";

struct Fetcher : engine::Component {
    // The address is taken by value because a coroutine keeps its parameters in its frame; a
    // reference could dangle once the routine is suspended. The request pointer lives in that
    // frame too, so when a stopped or destroyed routine loses its frame, it gives up its hold on
    // the request.
    engine::Routine Fetch(std::string url) {
        auto www = engine::Web::get(url);
        engine::WaitForRequest completed{www};
        co_await completed;
        answer = www->error.empty() ? www->body : "error: " + www->error;
    }
    std::string answer;
    // A second owner for a request, set by a test from outside; Fetch doesn't touch it.
    std::shared_ptr<platform::WebRequest> kept;
};
}  // namespace

class AbandonedRequestTest : public EngineTest {
  protected:
    // The transport is put in place before the engine starts. The builders store the new Fetcher's
    // address each time they run, so after a scene is loaded again boot and overlay point at the
    // new objects and not at destroyed ones.
    AbandonedRequestTest() {
        services.web = &web;
        scene(0, "Boot", [this](Scene& s) { boot = &s.create("Boot").add_component<Fetcher>(); });
        scene(1, "Menu", [](Scene& s) { s.create("Menu"); });
        scene(2, "Overlay",
              [this](Scene& s) { overlay = &s.create("Overlay").add_component<Fetcher>(); });
        engine.start(0);
        web.hang(kAccount);
    }
    // Copies out the recorded events about requests, oldest first, leaving the engine's own record
    // as it is.
    std::vector<nlohmann::json> request_events() const {
        std::vector<nlohmann::json> out;
        for (auto& e : engine.events().recorded())
            if (e["kind"] == "request") out.push_back(e);
        return out;
    }

    test_support::FakeWebTransport web;
    Fetcher* boot = nullptr;
    Fetcher* overlay = nullptr;
};

// Each case takes away the reader of a hanging request in another way, and all must end alike: one
// cancellation at the transport and one request event with the error "cancelled".
TEST_F(AbandonedRequestTest, TheTransportIsToldToDropARequestWhoseRoutineOrOwnerIsGone) {
    struct Case {
        const char* what;
        // Chooses which Fetcher makes the request: the one in the additive scene or the one in
        // Boot.
        bool in_overlay;
        std::function<void(Fetcher&, engine::RoutineHandle)> act;
    };
    const std::vector<Case> cases = {
        {"object destroyed", false, [this](Fetcher& f, auto) { engine.destroy(f.object()); }},
        {"object hidden", false, [](Fetcher& f, auto) { f.object().set_active(false); }},
        {"routine stopped", false, [](Fetcher& f, auto h) { f.stop_routine(h); }},
        {"scene left", false, [this](Fetcher&, auto) { engine.load_scene("Menu"); }},
        {"additive scene unloaded", true,
         [this](Fetcher&, auto) { engine.unload_scene("Overlay"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Boot is loaded anew for each case, since the case before may have destroyed or hidden
        // its object or left the scene.
        engine.load_scene("Boot");
        if (c.in_overlay) engine.load_scene_additive("Overlay");
        frames(1);
        engine.events().clear_recorded();
        // The transport's list of cancellations grows over the whole test, so the case counts from
        // here. The engine's events are cleared instead, which is why exactly one is expected
        // below.
        const size_t cancelled_before = web.cancelled().size();
        Fetcher& f = c.in_overlay ? *overlay : *boot;
        auto h = f.start_routine(f.Fetch(kAccount));
        frames(2);
        // Without this check a request that never reached the transport would also show nothing
        // pending later on.
        ASSERT_EQ(web.pending(), 1) << "still on its way";

        c.act(f, h);
        frames(1);
        EXPECT_EQ(web.pending(), 0) << "dropped in the frame its reader went";
        ASSERT_EQ(web.cancelled().size(), cancelled_before + 1);
        EXPECT_EQ(web.cancelled().back(), kAccount);
        // The cancellation is checked after the first frame, the event one frame later.
        frames(1);
        auto events = request_events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["outcome"], "error");
        EXPECT_EQ(events[0]["error"], "cancelled");
    }
}

TEST_F(AbandonedRequestTest, ARequestSomebodyStillHoldsRunsToItsEnd) {
    // The routine is gone, but its owner kept the request to read later.
    web.hang("http://config.test/other.xml");
    // This request has no routine at all; the pointer in kept is what holds it. The other address
    // is fetched by a routine stopped before a single frame has run, and that one must be
    // cancelled.
    boot->kept = engine::Web::get(kAccount);
    auto h = boot->start_routine(boot->Fetch("http://config.test/other.xml"));
    boot->stop_routine(h);
    frames(3);
    // Comparing the whole list shows both that the stopped routine's request was dropped and that
    // the kept one was not.
    EXPECT_EQ(web.cancelled(), std::vector<std::string>{"http://config.test/other.xml"});
    EXPECT_EQ(web.pending(), 1);

    // A waiting routine reads its answer; one already answered is never cancelled.
    web.respond("http://config.test/doc.xml", "<doc/>", 2);
    boot->start_routine(boot->Fetch("http://config.test/doc.xml"));
    frames(3);
    EXPECT_EQ(boot->answer, "<doc/>");
    auto done = engine::Web::get("http://config.test/doc.xml");
    frames(3);
    ASSERT_TRUE(done->done);
    // Drops the test's hold on a finished request. The count must stay at 1, the cancellation from
    // the first half, which also covers the request that the finished routine let go.
    done.reset();
    frames(1);
    EXPECT_EQ(web.cancelled().size(), 1u);
}

namespace {
// A loopback server that takes one connection, reads the request and never answers; it notes
// when the client closes the connection.
class SilentServer {
  public:
    // The address starts zeroed, so bind gets port 0 and the system picks a free port, which
    // getsockname then reads back. Once listen has returned a client can connect, even if the
    // thread has not reached accept yet.
    SilentServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        listen(listener_, 1);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, in the constructor body: serve uses the listener and also the atomics
        // declared after thread_, and by now all of them are set up.
        thread_ = std::thread([this] { serve(); });
    }
    // The order matters: the flag ends the polling loops, the join waits for the thread, and only
    // then is the listener closed, as the thread may still be polling it. Without the flag the
    // join could wait forever.
    ~SilentServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/account"; }
    bool connected() const { return connected_; }
    bool closed_by_client() const { return closed_; }

  private:
    // Waits for `fd` to be readable in short slices, so the destructor is never kept waiting.
    bool readable(int fd) {
        pollfd p{fd, POLLIN, 0};
        while (!stop_)
            if (::poll(&p, 1, 10) > 0) return true;
        return false;
    }
    void serve() {
        if (!readable(listener_)) return;
        const int conn = accept(listener_, nullptr, nullptr);
        connected_ = true;
        char buffer[1024];
        while (readable(conn)) {
            // Request bytes are read and thrown away. Zero means the client closed its end, a
            // negative value that the connection failed; both count as closed.
            if (recv(conn, buffer, sizeof(buffer), 0) <= 0) {
                closed_ = true;
                break;
            }
        }
        close(conn);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    // Shared between the server thread and the test thread without a lock, hence atomic.
    std::atomic<bool> stop_{false}, connected_{false}, closed_{false};
};

// Runs frames of the engine in wall time until `done` holds or `limit` passes.
bool frames_until(testkit::EngineHandle& e, const std::function<bool()>& done,
                  std::chrono::milliseconds limit) {
    // The limit counts real time on a clock that can't be set back, while each frame advances the
    // engine by 1/60 s whatever the real time was. The short sleep gives the server thread and the
    // network time to act.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        e.frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more, so a condition met by the very last frame still counts.
    return done();
}
}  // namespace

TEST_F(EngineTest, AnAbandonedRequestOverCurlClosesItsConnectionAtOnce) {
    SilentServer server;
    host::CurlWebTransport curl;  // its own time-out is 30 s
    services.web = &curl;
    Fetcher* fetcher = nullptr;
    scene(0, "Boot", [&](Scene& s) { fetcher = &s.create("Boot").add_component<Fetcher>(); });
    scene(1, "Menu", [](Scene& s) { s.create("Menu"); });
    engine.start(0);
    fetcher->start_routine(fetcher->Fetch(server.url()));
    // The scene must not be left before the server has accepted the connection, or there would be
    // no open connection whose closing it could notice.
    ASSERT_TRUE(frames_until(
        engine, [&] { return server.connected(); }, std::chrono::seconds(30)));

    engine.load_scene("Menu");
    frames(1);
    // The transport must have let go after a single frame. That the socket really closed is seen
    // by the server's thread, so the next check has to wait for it.
    EXPECT_EQ(curl.pending(), 0) << "the handle is gone from curl in that frame";
    EXPECT_TRUE(frames_until(
        engine, [&] { return server.closed_by_client(); }, std::chrono::seconds(30)));
    // The transport is a local and goes away before the fixture's engine does, so the engine must
    // not keep a pointer to it.
    services.web = nullptr;
}
