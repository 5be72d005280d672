/*
 * Keeps a wall-clock time as one count of seconds since 1970 and derives the calendar fields from
 * it on demand. Text goes through Parse into FromFields, which checks the ranges and the calendar
 * before it builds a value; ToString and the getters go the other way through Split. Arithmetic
 * works on the count and is held within years 1 to 9999. The present time comes from a replaceable
 * clock shared by the whole process.
 */
#include "platform/services/DateTime.h"

#include <atomic>
#include <chrono>

#include "platform/services/LocalClock.h"

namespace Engine {
namespace {

using namespace std::chrono;

// Not owned: a clock passed to Use must live until it is replaced. Null selects the fallback in
// Clock.
std::atomic<LocalClock*> currentClock{nullptr};

constexpr std::int64_t SECONDS_PER_DAY = 86400;
const std::int64_t MIN_SECONDS =
    sys_days{year{1} / January / 1}.time_since_epoch().count() * SECONDS_PER_DAY;
// The last day's midnight plus 86399 seconds, which is 23:59:59, so the whole final day is in
// range.
const std::int64_t MAX_SECONDS =
    sys_days{year{9999} / December / 31}.time_since_epoch().count() * SECONDS_PER_DAY +
    SECONDS_PER_DAY - 1;

struct Fields {
    int year, month, day, hour, minute, second;
};

Fields Split(std::int64_t s) {
    std::int64_t days = s / SECONDS_PER_DAY;
    std::int64_t rest = s % SECONDS_PER_DAY;
    // C++ division rounds toward zero: -1 gives day 0 and rest -1, corrected here to day -1 and
    // rest 86399, that is 1969/12/31 23:59:59.
    if (rest < 0) rest += SECONDS_PER_DAY, --days;  // floor, for dates before 1970
    year_month_day ymd{sys_days{std::chrono::days{days}}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60)};
}

// Fills the buffer from the right, padding with zeros: 7 at width 2 gives "07". The width must not
// exceed the buffer's 8, and digits beyond it are lost.
void AppendDigits(std::string& out, int value, int width) {
    char buffer[8];
    for (int i = width - 1; i >= 0; --i, value /= 10) buffer[i] = static_cast<char>('0' + value % 10);
    out.append(buffer, static_cast<size_t>(width));
}

// The number in text[at, at + width) if all are ASCII digits, else -1.
int ReadDigits(std::string_view text, size_t at, int width) {
    int value = 0;
    for (int i = 0; i < width; ++i) {
        char c = text[at + static_cast<size_t>(i)];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<DateTime> DateTime::FromFields(int y, int mo, int d, int h, int mi, int s) {
    if (y < 1 || y > 9999 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    // Checked before the chrono types are built, since those hold month and day in a small
    // unsigned type and do not preserve values out of its range.
    if (mo < 1 || mo > 12 || d < 1 || d > 31) return std::nullopt;
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Catches days the month lacks, such as 2023/02/29, with leap years taken into account.
    if (!ymd.ok()) return std::nullopt;
    std::int64_t days = sys_days{ymd}.time_since_epoch().count();
    return DateTime(days * SECONDS_PER_DAY + h * 3600 + mi * 60 + s);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // The exact length comes first because the loop and ReadDigits index without bounds checks;
    // the last field ends at 17 + 2 = 19, the length of the form.
    if (text.size() != TEXT_FORM.size()) return std::nullopt;
    for (size_t i = 0; i < TEXT_FORM.size(); ++i) {
        char f = TEXT_FORM[i];
        bool isField = f == 'y' || f == 'M' || f == 'd' || f == 'H' || f == 'm' || f == 's';
        // Only the separators are compared here; field positions are left to ReadDigits.
        if (!isField && text[i] != f) return std::nullopt;
    }
    int y = ReadDigits(text, 0, 4), mo = ReadDigits(text, 5, 2), d = ReadDigits(text, 8, 2);
    int h = ReadDigits(text, 11, 2), mi = ReadDigits(text, 14, 2), s = ReadDigits(text, 17, 2);
    return FromFields(y, mo, d, h, mi, s);  // a -1 from a non-digit fails the range checks
}

std::string DateTime::ToString() const {
    Fields f = Split(seconds);
    std::string out;
    out.reserve(TEXT_FORM.size());
    AppendDigits(out, f.year, 4);
    out += '/';
    AppendDigits(out, f.month, 2);
    out += '/';
    AppendDigits(out, f.day, 2);
    out += ' ';
    AppendDigits(out, f.hour, 2);
    out += ':';
    AppendDigits(out, f.minute, 2);
    out += ':';
    AppendDigits(out, f.second, 2);
    return out;
}

DateTime DateTime::Now() { return Clock().Now(); }
int DateTime::NowMillisecond() { return Clock().Millisecond(); }

DateTime DateTime::Clamped(std::int64_t s) {
    return DateTime(s < MIN_SECONDS ? MIN_SECONDS : s > MAX_SECONDS ? MAX_SECONDS : s);
}

DateTime DateTime::AddSeconds(std::int64_t delta) const {
    // Saturating, so that no sum can overflow before the clamp.
    if (delta > MAX_SECONDS - seconds) return Clamped(MAX_SECONDS);
    // With seconds in range, neither limit minus seconds can overflow, so even the largest delta
    // is compared correctly and the sum below is formed only when it fits.
    if (delta < MIN_SECONDS - seconds) return Clamped(MIN_SECONDS);
    return Clamped(seconds + delta);
}

// Each getter splits the count afresh, so nothing cached can disagree with seconds.
int DateTime::Year() const { return Split(seconds).year; }
int DateTime::Month() const { return Split(seconds).month; }
int DateTime::Day() const { return Split(seconds).day; }
int DateTime::Hour() const { return Split(seconds).hour; }
int DateTime::Minute() const { return Split(seconds).minute; }
int DateTime::Second() const { return Split(seconds).second; }

void DateTime::Use(LocalClock* clock) { currentClock.store(clock); }

LocalClock& DateTime::Clock() {
    if (LocalClock* clock = currentClock.load()) return *clock;
    // Built at the first call made with no clock set, then kept for the rest of the run.
    static LocalClock fallback;
    return fallback;
}

}  // namespace Engine
