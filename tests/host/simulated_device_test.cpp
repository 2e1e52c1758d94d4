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
    // Package names match whole: a prefix of an installed name is not installed.
    EXPECT_FALSE(device.is_installed("com.example"));
}

TEST(SimulatedDevice, ClockShowsThisMachinesDateUntilSetAndThenMovesByWholeDays) {
    host::SimulatedDevice device(platform::BuildSettings{});
    EXPECT_EQ(device.today(), platform::CalendarDate::local_today());
    device.set_date({2024, 12, 30});
    // December 30 plus two days crosses both the month and the year, to January 1.
    device.move_date(2);
    EXPECT_EQ(device.today(), (platform::CalendarDate{2025, 1, 1}));
    // 2024 has 366 days, so going back that many from 2025-01-01 lands on 2024-01-01; 365 would
    // stop at January 2.
    device.move_date(-366);
    EXPECT_EQ(device.today(), (platform::CalendarDate{2024, 1, 1})) << "back over a leap year";
}

TEST(RecordingFacebookClient, InitCompletesBeforeReturningAndIsSeenAsInitialised) {
    host::RecordingFacebookClient facebook;
    bool seen_initialised = false;
    int calls = 0;
    // The callback asks the client itself, so the initialised state has to be set before the
    // callback runs.
    facebook.init([&] {
        ++calls;
        seen_initialised = facebook.is_initialized();
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seen_initialised);
    facebook.init({});  // an empty callback is allowed
    EXPECT_EQ(facebook.init_calls, 2);
}

}  // namespace
