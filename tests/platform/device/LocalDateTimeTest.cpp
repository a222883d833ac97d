/*
 * Checks a local date and time value by its text form, its arithmetic and its replaceable clock.
 * The parameterised cases go through FromFields, ToText and Parse in turn, so writing and reading
 * are held to the same text. The plain tests cover what Parse refuses, differences in seconds
 * across a year's end, and a clock that all callers of Now share and that must be given back after
 * use.
 */
#include "platform/device/LocalDateTime.hpp"

#include <gtest/gtest.h>

namespace kippo::platform {
namespace {

struct TextCase {
    // Also becomes the test's name suffix, so GoogleTest needs it unique and made of letters and
    // digits.
    const char* name;
    int year, month, day, hour, minute, second;
    const char* text;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class LocalDateTimeTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(LocalDateTimeTextTest, WritesTheTwelveHourFormAndReadsItBack) {
    const TextCase& c = GetParam();
    auto value = LocalDateTime::FromFields(c.year, c.month, c.day, c.hour, c.minute, c.second);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->ToText(), c.text);
    // Parse gives an empty result for refused text, which would not equal the value asserted
    // above.
    EXPECT_EQ(LocalDateTime::Parse(c.text), value);
}

// Hours 0 and 12 are both written as 12, with AM and PM telling them apart, while 17 becomes 5 PM.
// The year is padded to four digits, but month, day and hour are not.
INSTANTIATE_TEST_SUITE_P(Texts, LocalDateTimeTextTest,
                         ::testing::Values(TextCase{"Afternoon", 2026, 12, 17, 17, 39, 42, "12/17/2026 5:39:42 PM"},
                                           TextCase{"Midnight", 2027, 1, 2, 0, 0, 5, "1/2/2027 12:00:05 AM"},
                                           TextCase{"Noon", 2027, 1, 2, 12, 0, 0, "1/2/2027 12:00:00 PM"},
                                           TextCase{"LastSecondOfTheMorning", 2027, 1, 2, 11, 59, 59, "1/2/2027 11:59:59 AM"},
                                           TextCase{"LeapDay", 2028, 2, 29, 23, 1, 0, "2/29/2028 11:01:00 PM"},
                                           TextCase{"EarliestDate", 1, 1, 1, 0, 0, 0, "1/1/0001 12:00:00 AM"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LocalDateTimeTest, ParseRefusesEverythingButItsOwnForm) {
    const char* refused[] = {
        "",
        "12/17/2026 17:39:42",        // 24-hour form
        "2026-12-17 5:39:42 PM",      // another order
        "12/17/26 5:39:42 PM",        // two-digit year
        "12/17/2026 5:39:42 pm",      // lower case
        "12/17/2026 5:39:42 PM ",     // trailing blank
        "12/17/2026 5:39 PM",         // no seconds
        "13/17/2026 5:39:42 PM",      // no month 13
        "2/29/2027 5:39:42 PM",       // not a leap year
        "12/17/2026 0:39:42 PM",      // hour 0 in the twelve-hour form
        "12/17/2026 5:60:42 PM",
        "12/17/0000 5:39:42 PM",
        "123/17/2026 5:39:42 PM",
    };
    for (const char* text : refused) EXPECT_FALSE(LocalDateTime::Parse(text)) << text;
}

TEST(LocalDateTimeTest, DifferenceIsWallClockSecondsAcrossMonthsAndYears) {
    auto newYearsEve = *LocalDateTime::FromFields(2026, 12, 31, 23, 59, 0);
    auto newYear = *LocalDateTime::FromFields(2027, 1, 1, 0, 0, 30);
    // One minute to midnight plus 30 seconds is 90. The sign follows the order of the operands.
    EXPECT_EQ(newYear.SecondsSince(newYearsEve), 90.0);
    EXPECT_EQ(newYearsEve.SecondsSince(newYear), -90.0);
    EXPECT_EQ(newYearsEve.AddSeconds(90), newYear);
    // 6.3e10 seconds is about 1996 years, so the minimum must lie in the first decades of the
    // calendar.
    EXPECT_GT(newYear.SecondsSince(LocalDateTime::MinValue()), 6.3e10);
}

TEST(LocalDateTimeTest, ClockCanBeReplacedAndGivenBack) {
    auto fixed = *LocalDateTime::FromFields(2030, 6, 1, 8, 0, 0);
    LocalDateTime::SetClock([fixed] { return fixed; });
    EXPECT_EQ(LocalDateTime::Now(), fixed);
    // An empty function brings the system clock back; without it later tests in the process would
    // still see 2030.
    LocalDateTime::SetClock({});
    EXPECT_GE(LocalDateTime::Now().year(), 2024) << "the system clock again";
}

}  // namespace
}  // namespace kippo::platform
