/*
 * Checks that dates turn into day numbers and back without loss, that adding days crosses month
 * ends properly, and that only real dates in the exact ISO form are read.
 */
#include "platform/calendar_date.h"

#include <gtest/gtest.h>

namespace {

using platform::CalendarDate;

TEST(CalendarDate, CountsDaysAcrossMonthsYearsAndLeapDays) {
    struct Case {
        CalendarDate date;
        long day_number;
    };
    // Day 0 is 1970-01-01, so the day before it is -1. 2000-02-29 and 2000-03-01 are 11016 and
    // 11017, with the leap day counted. Each row is checked in both directions.
    for (Case c :
         {Case{{1970, 1, 1}, 0}, Case{{1969, 12, 31}, -1}, Case{{2000, 2, 29}, 11016},
          Case{{2000, 3, 1}, 11017}, Case{{2024, 12, 31}, 20088}, Case{{2025, 1, 1}, 20089},
          Case{{1, 1, 1}, -719162}, Case{{9999, 12, 31}, 2932896}}) {
        SCOPED_TRACE(c.date.iso());
        EXPECT_EQ(c.date.day_number(), c.day_number);
        EXPECT_EQ(CalendarDate::from_day_number(c.day_number), c.date);
    }
    EXPECT_EQ((CalendarDate{2023, 2, 28}).plus_days(1), (CalendarDate{2023, 3, 1}));
    EXPECT_EQ((CalendarDate{2024, 2, 28}).plus_days(1), (CalendarDate{2024, 2, 29}));
    EXPECT_EQ((CalendarDate{2100, 2, 28}).plus_days(1), (CalendarDate{2100, 3, 1}))
        << "a century year that is not a leap year";
}

TEST(CalendarDate, ReadsOnlyRealDaysInTheIsoForm) {
    EXPECT_EQ(CalendarDate::parse("2024-02-29"), (CalendarDate{2024, 2, 29}));
    EXPECT_EQ(CalendarDate::parse("0001-01-01"), (CalendarDate{1, 1, 1}));
    EXPECT_EQ((CalendarDate{7, 3, 9}).iso(), "0007-03-09");
    // "+024-01-01" has the right length and its hyphens in place, so only a check that each
    // remaining character is a digit refuses it.
    for (const char* bad :
         {"", "2023-02-29", "2024-13-01", "2024-00-10", "2024-04-31", "0000-01-01", "2024-1-01",
          "2024/01/01", "2024-01-01x", "+024-01-01", " 2024-01-0", "abcd-ef-gh"})
        EXPECT_FALSE(CalendarDate::parse(bad)) << '"' << bad << '"';
}

}  // namespace
