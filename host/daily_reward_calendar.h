#pragma once
// The desktop daily-reward package: the seven-day calendar kept in the
// settings store under one key of its own, the day taken from the phone's
// clock.
//
// The state is one string, "<version> <last claimed date> <day of the
// streak>" ("1 2025-06-12 3"), so one write changes all of it at once. The
// state and the coins are written in one transaction of the store: a claim
// cut off at any point either paid and recorded the day, or did neither.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/daily_reward_panel.h"
#include "platform/device.h"
#include "platform/settings_store.h"

namespace host {

class DailyRewardCalendar final : public platform::DailyRewardPanel {
  public:
    /// The settings-store key of the calendar's state.
    static constexpr const char* kStateKey = "DailyRewardCalendar";
    /// The state format this version writes and reads.
    static constexpr int kVersion = 1;
    /// The coins of day 1 ... 7.
    using Prizes = std::array<int, kDays>;
    static constexpr Prizes kDefaultPrizes = {100, 150, 200, 250, 300, 400, 500};

    /// Where the calendar's log lines and settings writes are reported (the run's event log);
    /// either may be left empty.
    struct Observer {
        std::function<void(const std::string& line)> log;
        std::function<void(std::string_view key, const platform::SettingsStore::Value& value)>
            stored;
    };

    /// Borrows `store` and `device` for its whole life.
    DailyRewardCalendar(platform::SettingsStore& store, const platform::Device& device,
                        Prizes prizes = kDefaultPrizes, Observer observer = {});

    Calendar calendar() override;
    std::optional<int> claim() override;

  private:
    struct State {
        platform::CalendarDate last;
        int streak = 0;  ///< the day (1 ... 7) claimed on `last`
    };
    enum class Stored { Fresh, Read, Refused };

    Stored read(State& state);
    void log(const std::string& line) const;

    platform::SettingsStore& store_;
    const platform::Device& device_;
    Prizes prizes_;
    Observer observer_;
    bool refusal_logged_ = false;
};

}  // namespace host
