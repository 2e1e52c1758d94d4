// The class-wide settings store: writes that go together reach the store as one transaction,
// and their "store" events follow it, one per write, only when it was kept.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/runtime.h"
#include "tests/support/engine_harness.h"

namespace {

class PrefsTest : public testkit::EngineHarness {
  protected:
    PrefsTest() { services.store = &phone.store(); }
};

TEST_F(PrefsTest, WritesTogetherAreLoggedPerKeyOnceKept) {
    engine::Prefs::set_int("TotalEarning", 900);
    clear_events();
    engine::Prefs::write_together([] {
        engine::Prefs::set_int("TotalEarning", 600);
        engine::Prefs::write_together([] { engine::Prefs::set_string("Note", "bought"); });
        engine::Prefs::set_int("Vehicle2", 1);
        engine::Debug::Log("inside");
    });
    EXPECT_EQ(store_writes(),
              (std::vector<std::string>{"TotalEarning=600", "Note=bought", "Vehicle2=1"}));
    EXPECT_EQ(logs(), std::vector<std::string>{"inside"});
    EXPECT_EQ(phone.store().get_int("Vehicle2"), 1);
}

TEST_F(PrefsTest, DroppedWritesLeaveNoEventAndNoValue) {
    engine::Prefs::set_int("TotalEarning", 900);
    clear_events();
    EXPECT_THROW(engine::Prefs::write_together([] {
                     engine::Prefs::set_int("TotalEarning", 600);
                     throw std::runtime_error("cut off");
                 }),
                 std::runtime_error);
    EXPECT_TRUE(store_writes().empty());
    EXPECT_EQ(phone.store().get_int("TotalEarning"), 900);
    // The next single write is logged at once again.
    engine::Prefs::set_int("TotalEarning", 100);
    EXPECT_EQ(store_writes(), std::vector<std::string>{"TotalEarning=100"});
}

}  // namespace
