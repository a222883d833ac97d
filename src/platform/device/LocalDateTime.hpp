#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kippo::platform {

// A date and time on the local wall clock, to the second, from 1/1/0001 to 12/31/9999. It
// carries no time zone: the difference of two values is the difference of their wall-clock
// readings, as the player's device showed them.
//
// Now() is the one place in the program that reads the real date and time; tests replace the
// clock with SetClock.
class LocalDateTime {
public:
    // 1/1/0001 12:00:00 AM, the earliest value.
    LocalDateTime() = default;
    // None when a field is out of range (month 1-12, a day of that month, hour 0-23...).
    static std::optional<LocalDateTime> FromFields(int year, int month, int day, int hour, int minute, int second);
    static LocalDateTime MinValue() { return {}; }

    static LocalDateTime Now();
    // Replaces the clock behind Now(); an empty function gives the system clock back.
    static void SetClock(std::function<LocalDateTime()> clock);

    // The text form "M/d/yyyy h:mm:ss AM|PM", as in "12/17/2026 5:39:42 PM".
    std::string ToText() const;
    // Reads exactly the text form of ToText(); none for anything else.
    static std::optional<LocalDateTime> Parse(std::string_view text);
    // "yyyy-MM-dd_HH-mm-ss", for file names.
    std::string ToFileStamp() const;

    // Seconds from `other` to this value; negative when this one is earlier.
    double SecondsSince(const LocalDateTime& other) const {
        return static_cast<double>(secondsSinceMin_ - other.secondsSinceMin_);
    }
    LocalDateTime AddSeconds(std::int64_t seconds) const;

    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(SecondOfDay() / 3600); }
    int minute() const { return static_cast<int>(SecondOfDay() / 60 % 60); }
    int second() const { return static_cast<int>(SecondOfDay() % 60); }

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;

private:
    explicit LocalDateTime(std::int64_t secondsSinceMin) : secondsSinceMin_(secondsSinceMin) {}
    std::int64_t SecondOfDay() const { return secondsSinceMin_ % 86400; }

    std::int64_t secondsSinceMin_ = 0;
};

}  // namespace kippo::platform
