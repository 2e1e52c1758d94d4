#pragma once
// A day of the civil (proleptic Gregorian) calendar, as the phone's clock
// shows it, without a time of day or a zone.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct CalendarDate {
    int year = 1970;
    int month = 1;  ///< 1 ... 12
    int day = 1;    ///< 1 ... days of the month

    auto operator<=>(const CalendarDate&) const = default;

    /// Days since 1970-01-01 (negative before it).
    long day_number() const;
    /// The date `days` days after 1970-01-01.
    static CalendarDate from_day_number(long days);
    /// This date moved by `days` (either way).
    CalendarDate plus_days(long days) const { return from_day_number(day_number() + days); }
    /// "YYYY-MM-DD".
    std::string iso() const;
    /// Reads "YYYY-MM-DD" (years 1 ... 9999, a real day of its month); nullopt for anything else.
    static std::optional<CalendarDate> parse(std::string_view text);
    /// Today on this machine's clock, in its local time zone.
    static CalendarDate local_today();
};

}  // namespace platform
