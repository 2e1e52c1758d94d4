// The phone a run stands on: what each flavour keeps, and the reachability
// gate in front of whichever transport it is given.
#include "host/phone_services.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/host/test_helpers.h"
#include "tests/support/fake_web_transport.h"

namespace {

using host::PhoneServices;
using host::PhoneSetup;
using host_test::TempDir;

// Describes a phone that keeps its state under dir. The streaming folder is created here, while
// the data folder is left to PhoneServices. Calling this twice with one dir gives two phones the
// same storage.
PhoneSetup on_disk(const TempDir& dir) {
    PhoneSetup setup;
    setup.data_dir = (dir / "data").string();
    setup.streaming_dir = (dir / "streaming").string();
    std::filesystem::create_directories(setup.streaming_dir);
    return setup;
}

TEST(PhoneServices, OnDiskTheSettingsAndFilesOutliveThePhone) {
    TempDir dir;
    {
        // The inner scope destroys the first phone before the second opens the same settings, as
        // when a program is closed and started again.
        PhoneServices phone(on_disk(dir));
        ASSERT_NE(phone.services().files, nullptr);
        phone.services().store->set_int("ConsentAd", 1);
        EXPECT_TRUE(phone.services().files->write(
            phone.services().files->persistent_data_path() + "/icon.png", "png"));
    }
    PhoneServices next_start(on_disk(dir));
    EXPECT_EQ(next_start.services().store->get_int("ConsentAd", 0), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "settings.sqlite"));
    EXPECT_EQ(host_test::read_file(dir / "data" / "icon.png"), "png");
}

TEST(PhoneServices, InMemoryNothingIsKeptAndThereIsNoFileOrWebService) {
    // Neither a folder nor a transport is set, which is why files and web are both null below.
    PhoneSetup setup;
    setup.platform = platform::RuntimePlatform::Desktop;
    setup.online = false;
    {
        PhoneServices phone(setup);
        phone.services().store->set_int("ConsentAd", 1);
        EXPECT_EQ(phone.services().files, nullptr);
        EXPECT_EQ(phone.services().web, nullptr);
        EXPECT_EQ(phone.services().device->platform(), platform::RuntimePlatform::Desktop);
        EXPECT_EQ(phone.services().device->reachability(), platform::Reachability::NotReachable);
    }
    // The setup is the same, yet ConsentAd falls back to the default 0 because the value went with
    // the first phone.
    PhoneServices next(setup);
    EXPECT_EQ(next.services().store->get_int("ConsentAd", 0), 0);
}

TEST(PhoneServices, AnOfflinePhoneFailsNetworkRequestsWithoutAskingItsTransport) {
    test_support::FakeWebTransport fake;
    // The answer needs no delay, so a request that slipped past the gate would show at once, both
    // as a body and in requested.
    fake.respond("http://127.0.0.1:1/doc.xml", "body", 0);
    PhoneSetup setup;
    setup.web = &fake;
    setup.online = false;
    PhoneServices phone(setup);
    platform::WebTransport& web = *phone.services().web;

    auto refused = web.get("http://127.0.0.1:1/doc.xml");
    web.poll();
    EXPECT_TRUE(refused->done);
    EXPECT_EQ(refused->error, "Network is unreachable");
    EXPECT_TRUE(fake.requested().empty());

    // This is still the same phone: the gate goes by the device's present state, so being online
    // takes effect on the next get without building the services again.
    phone.device().set_online(true);
    auto answered = web.get("http://127.0.0.1:1/doc.xml");
    web.poll();
    EXPECT_EQ(answered->body, "body");
    EXPECT_EQ(fake.requested(), std::vector<std::string>{"http://127.0.0.1:1/doc.xml"});
}

}  // namespace
