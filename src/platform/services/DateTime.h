#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class LocalClock;

// A local date and time of day to the second, as a wall clock shows it (no time
// zone). Arithmetic is on the wall clock, so adding a day always moves the same
// time of day to the next date. Years 1 to 9999; results beyond are clamped.
class DateTime {
public:
    // The one text form, "yyyy/MM/dd HH:mm:ss" with ASCII digits. It is built and
    // read by hand, so the device's language and region settings never change it.
    static constexpr std::string_view TEXT_FORM = "yyyy/MM/dd HH:mm:ss";

    DateTime() = default;  // 1970/01/01 00:00:00
    // nullopt for a date or time that does not exist (2023/02/29, 24:00:00 ...).
    static std::optional<DateTime> FromFields(int year, int month, int day, int hour = 0,
                                              int minute = 0, int second = 0);
    // nullopt unless the text is exactly in TEXT_FORM and names a real date-time.
    static std::optional<DateTime> Parse(std::string_view text);
    std::string ToString() const;

    static DateTime Now();         // the current clock's now
    static int NowMillisecond();   // its millisecond, 0 to 999

    DateTime AddSeconds(std::int64_t seconds) const;
    DateTime AddMinutes(std::int64_t minutes) const { return AddSeconds(minutes * 60); }
    DateTime AddHours(std::int64_t hours) const { return AddSeconds(hours * 3600); }
    DateTime AddDays(std::int64_t days) const { return AddSeconds(days * 86400); }
    // this - earlier, in seconds (negative when `earlier` is later).
    std::int64_t SecondsSince(DateTime earlier) const { return seconds - earlier.seconds; }

    int Year() const;
    int Month() const;   // 1 to 12
    int Day() const;     // 1 to 31
    int Hour() const;    // 0 to 23
    int Minute() const;
    int Second() const;

    auto operator<=>(const DateTime&) const = default;

    static void Use(LocalClock* clock);  // set by the application (or a test)
    static LocalClock& Clock();

private:
    explicit DateTime(std::int64_t secondsSince1970) : seconds(secondsSince1970) {}
    static DateTime Clamped(std::int64_t secondsSince1970);
    friend class LocalClock;

    std::int64_t seconds = 0;  // wall-clock seconds since 1970/01/01 00:00:00
};

}  // namespace Engine
