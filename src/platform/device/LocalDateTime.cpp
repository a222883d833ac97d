/*
 * Holds a local date and time as one count of seconds from the start of year 1. Parse and Now both
 * pass their fields through FromFields, which rejects bad ones, while AddSeconds clamps to the
 * supported range instead. The value carries no time zone, so adding 86400 seconds gives the same
 * clock time on the next day, whatever daylight saving does.
 */
#include "platform/device/LocalDateTime.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace kippo::platform {
namespace {

using std::chrono::day;
using std::chrono::days;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr std::int64_t kSecondsPerDay = 86400;
const sys_days kMinDay = sys_days{year{1} / 1 / 1};
// The last second of 31 December 9999: the whole days before that date, plus 86399 seconds.
const std::int64_t kMaxSeconds = (sys_days{year{9999} / 12 / 31} - kMinDay).count() * kSecondsPerDay + kSecondsPerDay - 1;

// Empty until SetClock fills it; Now takes an empty function to mean the system clock, so setting
// an empty one restores that.
std::function<LocalDateTime()>& Clock() {
    static std::function<LocalDateTime()> clock;
    return clock;
}

// The division drops the time of day: 90000 / 86400 is 1, which is 2 January of year 1.
year_month_day Date(std::int64_t secondsSinceMin) {
    return year_month_day{kMinDay + days{secondsSinceMin / kSecondsPerDay}};
}

// Reads `minDigits` to `maxDigits` decimal digits from the front of `text`.
bool TakeNumber(std::string_view& text, size_t minDigits, size_t maxDigits, int& value) {
    size_t n = 0;
    value = 0;
    // Digits beyond maxDigits stay in the text for the next step to refuse: "123/" read with at
    // most 2 digits leaves "3/", which fails the "/" literal.
    while (n < maxDigits && n < text.size() && text[n] >= '0' && text[n] <= '9') {
        value = value * 10 + (text[n] - '0');
        ++n;
    }
    if (n < minDigits) return false;
    text.remove_prefix(n);
    return true;
}

bool TakeLiteral(std::string_view& text, std::string_view literal) {
    // substr shortens itself to what is left, so a text that ends early simply compares unequal.
    if (text.substr(0, literal.size()) != literal) return false;
    text.remove_prefix(literal.size());
    return true;
}

}  // namespace

std::optional<LocalDateTime> LocalDateTime::FromFields(int yearValue, int monthValue, int dayValue, int hourValue,
                                                       int minuteValue, int secondValue) {
    // Tested before the date is built, since chrono's year holds only a limited range.
    if (yearValue < 1 || yearValue > 9999) return std::nullopt;
    year_month_day date{std::chrono::year{yearValue}, std::chrono::month{static_cast<unsigned>(monthValue)},
                        std::chrono::day{static_cast<unsigned>(dayValue)}};
    // ok() knows month lengths and leap years: 29 February passes in 2024 and fails in 2023.
    if (monthValue < 1 || monthValue > 12 || dayValue < 1 || !date.ok()) return std::nullopt;
    if (hourValue < 0 || hourValue > 23 || minuteValue < 0 || minuteValue > 59 || secondValue < 0 || secondValue > 59)
        return std::nullopt;
    std::int64_t daysSinceMin = (sys_days{date} - kMinDay).count();
    return LocalDateTime(daysSinceMin * kSecondsPerDay + hourValue * 3600 + minuteValue * 60 + secondValue);
}

LocalDateTime LocalDateTime::Now() {
    if (Clock()) return Clock()();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return {};
    // A leap second (tm_sec 60) reads as the last second of its minute.
    return FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec > 59 ? 59 : local.tm_sec)
        .value_or(LocalDateTime{});
}

void LocalDateTime::SetClock(std::function<LocalDateTime()> clock) { Clock() = std::move(clock); }

int LocalDateTime::year() const { return static_cast<int>(Date(secondsSinceMin_).year()); }
int LocalDateTime::month() const { return static_cast<int>(static_cast<unsigned>(Date(secondsSinceMin_).month())); }
int LocalDateTime::day() const { return static_cast<int>(static_cast<unsigned>(Date(secondsSinceMin_).day())); }

LocalDateTime LocalDateTime::AddSeconds(std::int64_t seconds) const {
    std::int64_t moved = secondsSinceMin_ + seconds;
    // A move past either end stops at that end, which keeps the year within 1 to 9999.
    if (moved < 0) moved = 0;
    if (moved > kMaxSeconds) moved = kMaxSeconds;
    return LocalDateTime(moved);
}

std::string LocalDateTime::ToText() const {
    // On the 12-hour clock both midnight and noon give 0 here and are printed as 12.
    int h = hour() % 12;
    char text[40];
    std::snprintf(text, sizeof text, "%d/%d/%04d %d:%02d:%02d %s", month(), day(), year(), h == 0 ? 12 : h, minute(),
                  second(), hour() < 12 ? "AM" : "PM");
    return text;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    int m, d, y, h, min, s;
    // Each step removes what it read, so the order of the calls is the format itself. Month, day
    // and hour may have one digit because ToText writes them without a leading zero.
    if (!TakeNumber(text, 1, 2, m) || !TakeLiteral(text, "/") || !TakeNumber(text, 1, 2, d) ||
        !TakeLiteral(text, "/") || !TakeNumber(text, 4, 4, y) || !TakeLiteral(text, " ") ||
        !TakeNumber(text, 1, 2, h) || !TakeLiteral(text, ":") || !TakeNumber(text, 2, 2, min) ||
        !TakeLiteral(text, ":") || !TakeNumber(text, 2, 2, s) || !TakeLiteral(text, " "))
        return std::nullopt;
    bool pm;
    // The whole remainder is compared, so anything after the marker is refused.
    if (text == "AM") {
        pm = false;
    } else if (text == "PM") {
        pm = true;
    } else {
        return std::nullopt;
    }
    if (h < 1 || h > 12) return std::nullopt;
    // h % 12 turns 12 into 0, so 12 AM becomes 0, 12 PM becomes 12 and 1 PM becomes 13. Impossible
    // dates such as 2/30 are left to FromFields to refuse.
    return FromFields(y, m, d, h % 12 + (pm ? 12 : 0), min, s);
}

std::string LocalDateTime::ToFileStamp() const {
    char text[32];
    // Zero-padded fields from year down to second make the stamps sort by name in time order, and
    // there are no slashes, colons or spaces to trouble a file name.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d", year(), month(), day(), hour(), minute(),
                  second());
    return text;
}

}  // namespace kippo::platform
