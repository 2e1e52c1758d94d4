/*
 * Exercises the simulated phone, the recording Facebook client and the gate that sets the phone's
 * reachability in front of a web transport. The device tests change state through setters and read
 * it back. The gate tests join one transport and one device in a gate, so that switching the phone
 * offline decides what becomes of the next request. Results arrive through poll(), so they are
 * read only after it has run.
 */
#include "host/simulated_device.h"

#include <gtest/gtest.h>

#include "host/recording_analytics.h"

namespace {

TEST(SimulatedDevice, StartsAsAnOnlineAndroidPhoneOfTheBuild) {
    platform::BuildSettings settings;
    settings.application_identifier = "com.example.bus";
    settings.product_name = "Bus";
    host::SimulatedDevice device(settings);
    EXPECT_EQ(device.platform(), platform::RuntimePlatform::Android);
    EXPECT_EQ(device.application_identifier(), "com.example.bus");
    EXPECT_EQ(device.product_name(), "Bus");
    EXPECT_EQ(device.reachability(), platform::Reachability::ViaLocalAreaNetwork);
    EXPECT_FALSE(device.is_installed("com.example.other"));
    EXPECT_FALSE(device.quit_requested());

    device.set_online(false);
    EXPECT_EQ(device.reachability(), platform::Reachability::NotReachable);
    device.set_online(true);
    EXPECT_EQ(device.reachability(), platform::Reachability::ViaLocalAreaNetwork);
    device.set_installed_packages({"com.example.other"});
    EXPECT_TRUE(device.is_installed("com.example.other"));
    // The shorter name is a prefix of an installed package; only the full identifier counts as a
    // match.
    EXPECT_FALSE(device.is_installed("com.example"));
}

TEST(SimulatedDevice, ClockShowsThisMachinesDateUntilSetAndThenMovesByWholeDays) {
    host::SimulatedDevice device(platform::BuildSettings{});
    EXPECT_EQ(device.today(), platform::CalendarDate::local_today());
    device.set_date({2024, 12, 30});
    // 30 December plus two days crosses both a month and a year end.
    device.move_date(2);
    EXPECT_EQ(device.today(), (platform::CalendarDate{2025, 1, 1}));
    // 2024 has 366 days, so this lands exactly on its first day; counting 365 would give 2
    // January.
    device.move_date(-366);
    EXPECT_EQ(device.today(), (platform::CalendarDate{2024, 1, 1})) << "back over a leap year";
}

TEST(RecordingFacebookClient, InitCompletesBeforeReturningAndIsSeenAsInitialised) {
    host::RecordingFacebookClient facebook;
    bool seen_initialised = false;
    int calls = 0;
    facebook.init([&] {
        ++calls;
        // Read inside the callback, so the client has to mark itself initialised before it calls
        // back, not after.
        seen_initialised = facebook.is_initialized();
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seen_initialised);
    facebook.init({});  // an empty callback is allowed
    EXPECT_EQ(facebook.init_calls, 2);
}

}  // namespace

#include "host/curl_web_transport.h"
#include "host/reachability_gate.h"
#include "tests/host/test_helpers.h"
#include "tests/support/fake_web_transport.h"

TEST(ReachabilityGate, AnOfflinePhoneFailsNetworkRequestsButStillReadsFiles) {
    platform::BuildSettings settings;
    host::SimulatedDevice phone(settings);
    test_support::FakeWebTransport inner;
    inner.respond("http://127.0.0.1:8765/probe.txt", "ok");
    inner.respond("/data/file.txt", "bytes");
    host::ReachabilityGate gate(inner, phone);
    phone.set_online(false);
    auto probe = gate.get("http://127.0.0.1:8765/probe.txt");
    auto file = gate.get("/data/file.txt");
    // The refused request counts as pending too: it is answered by the next poll, not inside
    // get().
    EXPECT_EQ(gate.pending(), 2);
    gate.poll();
    ASSERT_TRUE(probe->done);
    EXPECT_EQ(probe->error, "Network is unreachable");
    EXPECT_TRUE(inner.requested() == std::vector<std::string>{"/data/file.txt"})
        << "nothing reached the network";
    ASSERT_TRUE(file->done);
    EXPECT_EQ(file->body, "bytes");
    phone.set_online(true);
    // The same address goes through once the phone is online, so an earlier refusal is not
    // remembered.
    auto again = gate.get("http://127.0.0.1:8765/probe.txt");
    gate.poll();
    EXPECT_EQ(again->body, "ok");
}

TEST(ReachabilityGate, AWaitEndsAtOnceForARefusalAndOtherwiseIsTheInnerTransports) {
    platform::BuildSettings settings;
    host::SimulatedDevice phone(settings);
    test_support::FakeWebTransport inner;  // cannot wait on its requests
    host::ReachabilityGate gate(inner, phone);
    inner.hang("http://127.0.0.1:8765/probe.txt");
    auto open = gate.get("http://127.0.0.1:8765/probe.txt");
    EXPECT_FALSE(gate.wait(1.0)) << "the inner transport's answer";
    phone.set_online(false);
    // The first request still hangs, so only this refusal can end the wait below.
    auto refused = gate.get("http://127.0.0.1:8765/probe.txt");
    EXPECT_TRUE(gate.wait(1.0)) << "the refusal is ready for the next poll";
    gate.poll();
    EXPECT_EQ(refused->error, "Network is unreachable");
}

TEST(ReachabilityGate, PassesTheKindOfARequestOnWithItsCap) {
    host_test::TempDir dir;
    const auto picture = dir / "icon.png";
    // That is 1,048,577 bytes, one more than 1 MiB: too much for a text, yet accepted as a
    // picture. Were the gate to drop the content kind, both requests would end alike.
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
