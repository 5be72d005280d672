/*
 * Checks calendar date-times as text and as fields, the arithmetic on them, and the clock that
 * supplies the current time. Date-times are built with Parse or FromFields, moved with the Add
 * calls and compared through ToString or SecondsSince. The current-time test installs a clock
 * through a guard object, because DateTime::Now reads whichever clock was last handed to
 * DateTime::Use. That pointer is shared by the whole process, so it has to be put back before the
 * clock is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "ServicesTestSupport.h"
#include "platform/services/DateTime.h"
#include "platform/services/LocalClock.h"

using Engine::DateTime;
using Engine::LocalClock;

namespace {

// A text that does not parse is reported as a non-fatal failure and replaced by a default
// DateTime, so the calling test runs on and may report further mismatches.
DateTime At(const char* text) {
    auto t = DateTime::Parse(text);
    EXPECT_TRUE(t) << text;
    return t.value_or(DateTime{});
}

// Makes a test's clock the current one for the test's life.
struct UseClock {
    // Takes a pointer, not a copy: declare the clock before this guard, so that the guard is
    // destroyed first and the pointer is cleared while the clock still exists.
    explicit UseClock(LocalClock& clock) { DateTime::Use(&clock); }
    ~UseClock() { DateTime::Use(nullptr); }
};

}  // namespace

TEST(DateTime, TextRoundTripsUnderANonCLocale) {
    ServicesTest::ScopedNonCLocale locale;
    if (!locale.active) GTEST_SKIP() << "locale " << ServicesTest::ScopedNonCLocale::NAME << " unavailable";
    // Printing 0.5 with a decimal comma proves that the locale is active. Without this check the
    // test could pass under the plain C locale and show nothing.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5") << "the locale did not take effect";

    struct Case { int y, mo, d, h, mi, s; const char* text; };
    const Case cases[] = {
        {2024, 2, 29, 23, 59, 59, "2024/02/29 23:59:59"},
        {1, 1, 1, 0, 0, 0, "0001/01/01 00:00:00"},
        {9999, 12, 31, 23, 59, 59, "9999/12/31 23:59:59"},
        {1969, 12, 31, 12, 5, 7, "1969/12/31 12:05:07"},
        {2031, 7, 4, 9, 0, 30, "2031/07/04 09:00:30"},
    };
    // Each case goes both ways: fields to text, then text back to an equal value whose six fields
    // are read one by one. The years 1 and 9999 are the ends of the range, and 1969 lies before
    // the Unix epoch.
    for (const auto& c : cases) {
        auto t = DateTime::FromFields(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(t->ToString(), c.text);
        auto back = DateTime::Parse(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(*back, *t);
        EXPECT_EQ(back->Year(), c.y);
        EXPECT_EQ(back->Month(), c.mo);
        EXPECT_EQ(back->Day(), c.d);
        EXPECT_EQ(back->Hour(), c.h);
        EXPECT_EQ(back->Minute(), c.mi);
        EXPECT_EQ(back->Second(), c.s);
    }
}

TEST(DateTime, ParseRefusesMalformedText) {
    // Parsing is strict about width, separators and surrounding blanks, and checks the day against
    // its month. 1900 is no leap year, being divisible by 100 but not by 400, so its 29 February
    // is refused.
    const char* cases[] = {
        "", "2024/02/30 00:00:00", "2023/02/29 00:00:00", "1900/02/29 00:00:00", "2024/13/01 00:00:00",
        "2024/00/10 00:00:00", "2024/01/00 00:00:00", "0000/01/01 00:00:00", "2024/01/01 24:00:00",
        "2024/01/01 00:60:00", "2024/01/01 00:00:60", "2024/1/01 00:00:00", "2024-01-01 00:00:00",
        "2024/01/01T00:00:00", " 2024/01/01 00:00:00", "2024/01/01 00:00:00 ", "2024/01/01 00:00",
        "+024/01/01 00:00:00", "2024/01/01 0a:00:00", "2024/01/01 00:00:00.5",
        "２０２４/01/01 00:00:00",  // full-width digits
    };
    for (const char* text : cases) EXPECT_FALSE(DateTime::Parse(text)) << text;
    EXPECT_FALSE(DateTime::FromFields(2023, 2, 29));
    EXPECT_FALSE(DateTime::FromFields(2024, 4, 31));
    EXPECT_FALSE(DateTime::FromFields(2024, 1, 1, 0, 0, -1));
}

TEST(DateTime, AddsOnTheWallClock) {
    struct Case { const char* from; DateTime (*add)(DateTime); const char* to; };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    // In the clamped cases the whole result moves to the limit: two days after 9999/12/31 23:00:00
    // gives 23:59:59 of that same day.
    const Case cases[] = {
        {"2024/12/31 23:30:00", [](DateTime t) { return t.AddMinutes(60); }, "2025/01/01 00:30:00"},
        {"2024/02/28 10:00:00", [](DateTime t) { return t.AddDays(1); }, "2024/02/29 10:00:00"},
        {"2023/02/28 10:00:00", [](DateTime t) { return t.AddDays(1); }, "2023/03/01 10:00:00"},
        {"2024/03/01 10:00:00", [](DateTime t) { return t.AddDays(-1); }, "2024/02/29 10:00:00"},
        {"2024/01/31 08:00:00", [](DateTime t) { return t.AddDays(5); }, "2024/02/05 08:00:00"},
        {"1970/01/01 00:00:00", [](DateTime t) { return t.AddSeconds(-1); }, "1969/12/31 23:59:59"},
        {"2024/06/30 23:59:59", [](DateTime t) { return t.AddHours(1); }, "2024/07/01 00:59:59"},
        {"9999/12/31 23:00:00", [](DateTime t) { return t.AddDays(2); }, "9999/12/31 23:59:59"},   // clamped
        {"0001/01/01 01:00:00", [](DateTime t) { return t.AddMinutes(-120); }, "0001/01/01 00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.add(At(c.from)).ToString(), c.to) << c.from;
}

TEST(DateTime, DifferenceAndOrder) {
    DateTime a = At("2024/02/28 23:00:00");
    DateTime b = At("2024/03/01 00:00:01");
    // One day leads from 02/28 23:00:00 to 02/29 23:00:00, one hour more to midnight, and one
    // second more to b.
    EXPECT_EQ(b.SecondsSince(a), 86400 + 3600 + 1);  // over the leap day
    EXPECT_EQ(a.SecondsSince(b), -b.SecondsSince(a));
    EXPECT_LT(a, b);
    EXPECT_GT(b, a);
    EXPECT_EQ(a.AddSeconds(b.SecondsSince(a)), b);
    EXPECT_EQ(At("2024/01/01 00:00:00").AddMinutes(60).SecondsSince(At("2024/01/01 00:00:00")), 3600);
}

TEST(DateTime, NowComesFromTheCurrentClock) {
    LocalClock clock;
    UseClock use(clock);
    clock.Fix(At("2024/05/01 12:00:00"), 345);
    EXPECT_EQ(DateTime::Now().ToString(), "2024/05/01 12:00:00");
    EXPECT_EQ(DateTime::NowMillisecond(), 345);

    clock.Move(90);  // the automation's "clock 90"
    clock.Move(-30);
    // Moves add up in the offset, 90 - 30 = 60, which is applied on top of the fixed 12:00:00.
    EXPECT_EQ(DateTime::Now().ToString(), "2024/05/01 12:01:00");
    EXPECT_EQ(clock.Offset(), 60);

    // Lets real time run again, and drops the 60 seconds left by the earlier moves before the
    // starting time is read.
    clock.Unfix();
    clock.SetOffset(0);
    DateTime before = DateTime::Now();
    clock.Move(3 * 86400);
    std::int64_t moved = DateTime::Now().SecondsSince(before);
    EXPECT_GE(moved, 3 * 86400);
    // Two seconds of slack, since the running clock may tick between the two readings.
    EXPECT_LE(moved, 3 * 86400 + 2);
    int ms = DateTime::NowMillisecond();
    EXPECT_GE(ms, 0);
    EXPECT_LE(ms, 999);
}

TEST(LocalClock, MovesSaturateInsteadOfOverflowing) {
    Engine::LocalClock clock;
    clock.Fix(*Engine::DateTime::FromFields(2024, 5, 1));
    clock.Move(std::numeric_limits<std::int64_t>::max());
    clock.Move(1);
    EXPECT_EQ(clock.Offset(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(clock.Now().Year(), 9999);  // the latest date-time there is
    // Move adds to the existing offset, so it has to be zeroed first: maximum plus minimum would
    // give -1 and not reach the lower limit.
    clock.SetOffset(0);
    clock.Move(std::numeric_limits<std::int64_t>::min());
    clock.Move(-1);
    EXPECT_EQ(clock.Offset(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(clock.Now().Year(), 1);
}
