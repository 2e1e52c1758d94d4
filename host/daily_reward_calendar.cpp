#include "host/daily_reward_calendar.h"

#include <cstdint>
#include <sstream>

namespace host {

namespace {

constexpr const char* kTotalEarning = "TotalEarning";
// How much of an unreadable state goes into the log line.
constexpr size_t kShownChars = 60;

// Digits only, so signs and spaces are refused. Nine digits reach at most 999999999, which fits an
// int, so the sum below cannot overflow.
std::optional<int> whole_number(const std::string& text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

DailyRewardCalendar::DailyRewardCalendar(platform::SettingsStore& store,
                                         const platform::Device& device, Prizes prizes,
                                         Observer observer)
    : store_(store), device_(device), prizes_(prizes), observer_(std::move(observer)) {}

void DailyRewardCalendar::log(const std::string& line) const {
    // Calling an empty std::function would throw, and the observer's functions are optional.
    if (observer_.log) observer_.log(line);
}

// Fills `state` only when it returns Read; after Fresh or Refused the caller must not use it.
DailyRewardCalendar::Stored DailyRewardCalendar::read(State& state) {
    if (!store_.has_key(kStateKey)) return Stored::Fresh;
    const std::string text = store_.get_string(kStateKey);
    std::istringstream in(text);
    // Missing words stay empty and fail the checks below; `rest` catches a fourth word, so "1
    // 2025-06-12 3 x" is refused.
    std::string version, date, streak, rest;
    in >> version >> date >> streak >> rest;
    const auto v = whole_number(version);
    const auto d = platform::CalendarDate::parse(date);
    const auto s = whole_number(streak);
    if (v && *v == kVersion && d && s && *s >= 1 && *s <= kDays && rest.empty()) {
        state = {*d, *s};
        return Stored::Read;
    }
    // Refused once per run in the log; the state stays as it is for the version that wrote it.
    if (!refusal_logged_) {
        refusal_logged_ = true;
        if (v && *v > kVersion)
            log("Daily reward: the stored calendar is of version " + std::to_string(*v) +
                ", newer than this game's " + std::to_string(kVersion) +
                "; it is kept as it is and nothing can be claimed");
        else
            log("Daily reward: the stored calendar \"" + text.substr(0, kShownChars) +
                (text.size() > kShownChars ? "..." : "") +
                "\" cannot be read; it is kept as it is and nothing can be claimed");
    }
    return Stored::Refused;
}

platform::DailyRewardPanel::Calendar DailyRewardCalendar::calendar() {
    Calendar c;
    c.today = device_.today();
    // Done before the state is read, so even a refused calendar carries its prizes.
    for (int i = 0; i < kDays; ++i) c.days[i].prize = prizes_[i];
    State state;
    switch (read(state)) {
        case Stored::Refused:
            c.available = false;
            return c;
        case Stored::Fresh:
            c.claimable_day = 1;
            return c;
        case Stored::Read:
            break;
    }
    // With "1 2025-06-12 3" stored, 12 June gives gap 0 and days 1 to 3 claimed; 13 June gives gap
    // 1 and day 4 claimable; 14 June gives gap 2 and starts again at day 1.
    const long gap = c.today.day_number() - state.last.day_number();
    // Claimed today, or the clock stands at or before the last claimed day.
    if (gap <= 0) {
        for (int i = 0; i < state.streak; ++i) c.days[i].claimed = true;
        return c;
    }
    if (gap == 1 && state.streak < kDays) {
        for (int i = 0; i < state.streak; ++i) c.days[i].claimed = true;
        c.claimable_day = state.streak + 1;
        return c;
    }
    // A missed day, or the week done: the streak starts over.
    c.claimable_day = 1;
    return c;
}

std::optional<int> DailyRewardCalendar::claim() {
    int day = 0, prize = 0, total = 0;
    std::string state;
    // The day and its coins are one transaction, read and written under the store's write
    // lock: a claim cut off anywhere leaves both or neither, so a prize is never lost and
    // never paid twice.
    store_.write_together([&] {
        const Calendar c = calendar();
        if (c.claimable_day == 0) return;
        day = c.claimable_day;
        prize = c.days[day - 1].prize;
        state = std::to_string(kVersion) + " " + c.today.iso() + " " + std::to_string(day);
        store_.set_string(kStateKey, state);
        // The balance is a 32-bit counter that wraps as the store's integers do.
        total = static_cast<int>(static_cast<std::uint32_t>(store_.get_int(kTotalEarning)) +
                                 static_cast<std::uint32_t>(prize));
        store_.set_int(kTotalEarning, total);
    });
    if (day == 0) return std::nullopt;
    if (observer_.stored) {
        observer_.stored(kStateKey, state);
        observer_.stored(kTotalEarning, total);
    }
    log("Daily reward: day " + std::to_string(day) + " claimed, " + std::to_string(prize) +
        " coins");
    return prize;
}

}  // namespace host
