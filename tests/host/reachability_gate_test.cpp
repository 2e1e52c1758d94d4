// The reachability gate: what an offline phone lets through to the transport.
#include "host/reachability_gate.h"

#include <gtest/gtest.h>

#include "host/curl_web_transport.h"
#include "host/simulated_device.h"
#include "tests/host/test_helpers.h"
#include "tests/support/fake_web_transport.h"

namespace {

// Both requests stay pending until poll() settles them, and the refused one counts in pending()
// although the inner transport is never asked for it.
TEST(ReachabilityGate, AnOfflinePhoneFailsNetworkRequestsButStillReadsFiles) {
    platform::BuildSettings settings;
    host::SimulatedDevice phone(settings);
    test_support::FakeWebTransport inner;
    // The inner transport has an answer ready for the probe, so a request that slipped through
    // would end with "ok" instead of the gate's error.
    inner.respond("http://127.0.0.1:8765/probe.txt", "ok");
    inner.respond("/data/file.txt", "bytes");
    host::ReachabilityGate gate(inner, phone);
    phone.set_online(false);
    auto probe = gate.get("http://127.0.0.1:8765/probe.txt");
    auto file = gate.get("/data/file.txt");
    EXPECT_EQ(gate.pending(), 2);
    gate.poll();
    ASSERT_TRUE(probe->done);
    EXPECT_EQ(probe->error, "Network is unreachable");
    EXPECT_TRUE(inner.requested() == std::vector<std::string>{"/data/file.txt"})
        << "nothing reached the network";
    ASSERT_TRUE(file->done);
    EXPECT_EQ(file->body, "bytes");
    phone.set_online(true);
    // The same address succeeds once the phone is online again, so an earlier refusal is not
    // remembered for it.
    auto again = gate.get("http://127.0.0.1:8765/probe.txt");
    gate.poll();
    EXPECT_EQ(again->body, "ok");
}

// With no refusal waiting, wait() hands back the inner transport's answer, which is false here.
// One refused request turns that into true, even though the first request still hangs, because the
// next poll has something to deliver.
TEST(ReachabilityGate, AWaitEndsAtOnceForARefusalAndOtherwiseIsTheInnerTransports) {
    platform::BuildSettings settings;
    host::SimulatedDevice phone(settings);
    test_support::FakeWebTransport inner;  // cannot wait on its requests
    host::ReachabilityGate gate(inner, phone);
    inner.hang("http://127.0.0.1:8765/probe.txt");
    auto open = gate.get("http://127.0.0.1:8765/probe.txt");
    EXPECT_FALSE(gate.wait(1.0)) << "the inner transport's answer";
    phone.set_online(false);
    auto refused = gate.get("http://127.0.0.1:8765/probe.txt");
    EXPECT_TRUE(gate.wait(1.0)) << "the refusal is ready for the next poll";
    gate.poll();
    EXPECT_EQ(refused->error, "Network is unreachable");
}

// If the gate dropped the content kind, both requests would go on as the default kind and the
// picture would fail like the text.
TEST(ReachabilityGate, PassesTheKindOfARequestOnWithItsCap) {
    host_test::TempDir dir;
    const auto picture = dir / "icon.png";
    // One byte over 1 MiB, 1048577 in all: more than a text may have, but still within what a
    // picture may have.
    host_test::write_file(picture, std::string((std::size_t{1} << 20) + 1, 'p'));
    platform::BuildSettings settings;
    host::SimulatedDevice phone(settings);
    host::CurlWebTransport inner;
    host::ReachabilityGate gate(inner, phone);
    auto as_picture = gate.get(picture.string(), platform::WebContent::Picture);
    auto as_text = gate.get(picture.string());
    gate.poll();
    EXPECT_EQ(as_picture->error, "");
    EXPECT_NE(as_text->error, "") << "over the cap of a text";
}

TEST(ReachabilityGate, OfflineNoSpellingOfAWebAddressReachesTheTransport) {
    const char* spellings[] = {
        "http://promo.test/icons/com.a.png",  "HTTP://promo.test/icons/com.b.png",
        "Https://promo.test/icons/com.c.png", "hTtPs://promo.test/icons/com.d.png",
        "HTTP:promo.test/com.e.png",
    };
    platform::BuildSettings settings;
    host::SimulatedDevice phone(settings);
    phone.set_online(false);
    test_support::FakeWebTransport inner;
    host::ReachabilityGate gate(inner, phone);
    std::vector<std::shared_ptr<platform::WebRequest>> requests;
    // Each spelling gets a reply of its own, so one that leaked would come back with a body and no
    // error.
    for (const char* url : spellings) {
        inner.respond(url, "icon");
        requests.push_back(gate.get(url, platform::WebContent::Picture));
    }
    gate.poll();
    for (const auto& r : requests) {
        ASSERT_TRUE(r->done) << r->url;
        EXPECT_EQ(r->error, "Network is unreachable") << r->url;
    }
    // front() is evaluated only when the expectation fails, which is when the list has an element;
    // on an empty list it would be undefined.
    EXPECT_TRUE(inner.requested().empty()) << inner.requested().front();
}

}  // namespace
