#pragma once
// The daily-reward package the main menu shows: a seven-day calendar that
// pays one prize per calendar day of the phone's clock into the coin balance
// ("TotalEarning"). The package keeps its own state in the settings store;
// the game only shows the panel and presses its claim button.
//
// What an implementation guarantees:
// - One claim per calendar day. The streak goes on from the last claimed
//   day to the next day of the calendar and starts over at day 1 after a
//   missed day; after day 7 a new week starts at day 1.
// - A clock set back to the last claimed day or before it never pays again:
//   nothing can be claimed until the clock passes the last claimed day.
// - A stored state it cannot read (written by a newer version, or damaged)
//   is refused with one log line and left as it is: no claim, nothing lost.
#include <array>
#include <optional>

#include "platform/calendar_date.h"

namespace platform {

class DailyRewardPanel {
  public:
    static constexpr int kDays = 7;

    /// One day of the calendar as the panel shows it.
    struct Day {
        int prize = 0;         ///< coins paid when this day is claimed
        bool claimed = false;  ///< claimed in the current streak
    };
    /// The calendar as it stands on the phone's date.
    struct Calendar {
        CalendarDate today;
        std::array<Day, kDays> days{};
        /// The day (1 ... 7) a claim would pay now; 0 when there is nothing to claim today.
        int claimable_day = 0;
        /// False when the stored state was refused; nothing can be claimed then.
        bool available = true;
    };

    virtual ~DailyRewardPanel() = default;
    /// The calendar for today's date; reading it changes nothing.
    virtual Calendar calendar() = 0;
    /// Claims today's prize and credits it to "TotalEarning"; the coins paid, or nullopt when
    /// today has nothing to claim.
    virtual std::optional<int> claim() = 0;
};

}  // namespace platform
