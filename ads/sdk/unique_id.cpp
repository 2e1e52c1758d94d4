/*
 * Builds an identifier text from one moment written twice: a millisecond count in local time,
 * directly followed by a UTC clock and date. The offset enters the count alone.
 */
#include "ads/sdk/unique_id.h"

#include <cstdint>
#include <cstdio>

namespace ZebAdSdk {
namespace {
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kDaysYear1ToUnixEpoch = 719162;
constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
}  // namespace

std::string unique_id_text(std::chrono::system_clock::time_point now,
                           std::chrono::seconds utc_offset) {
    using namespace std::chrono;
    const auto unix_ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    // At the Unix epoch with no offset this gives 719162 * 86,400,000 = 62,135,596,800,000; an
    // offset of one hour adds 3,600,000.
    const std::int64_t local_ms = unix_ms + duration_cast<milliseconds>(utc_offset).count() +
                                  kDaysYear1ToUnixEpoch * 86'400'000LL;

    // Rounding down, unlike a cast, keeps the time of day from going negative for moments before
    // 1970.
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<minutes>(now - day)};
    char utc[64];
    // With a four-digit year the longest text, in September, has 23 characters and fits easily.
    std::snprintf(utc, sizeof utc, "%02d:%02d %02u %s,%04d",
                  static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<unsigned>(date.day()),
                  kMonths[static_cast<unsigned>(date.month()) - 1], static_cast<int>(date.year()));
    return std::to_string(local_ms) + utc;
}

}  // namespace ZebAdSdk
