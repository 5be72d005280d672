/*
 * Answers the time as a base, either the fixed time or a fresh system reading, plus an offset in
 * seconds. The offset is kept apart from the base, so fixing or unfixing the clock leaves it in
 * force. Public methods hold the mutex throughout, since base, milliseconds and offset are shared
 * between threads.
 */
#include "platform/services/LocalClock.h"

#include <chrono>
#include <ctime>
#include <limits>

namespace Engine {
namespace {

struct SystemNow {
    DateTime at;
    int millisecond;
};

SystemNow ReadSystem() {
    using namespace std::chrono;
    auto now = system_clock::now();
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    // The remainder is negative before 1970: -250 becomes 750, keeping the result within 0 to 999.
    if (ms < 0) ms += 1000;
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);  // the reentrant form: workers may ask too
    auto at = DateTime::FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                   local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);  // leap second
    return {at.value_or(DateTime{}), static_cast<int>(ms)};
}

}  // namespace

DateTime LocalClock::Now() const {
    std::lock_guard lock(mutex);
    DateTime base = fixedAt ? *fixedAt : ReadSystem().at;
    return base.AddSeconds(offset);
}

// The offset plays no part here, because it moves the time by whole seconds.
int LocalClock::Millisecond() const {
    std::lock_guard lock(mutex);
    return fixedAt ? fixedMillisecond : ReadSystem().millisecond;
}

// Out-of-range milliseconds are clamped: -5 is kept as 0 and 1500 as 999.
void LocalClock::Fix(DateTime at, int millisecond) {
    std::lock_guard lock(mutex);
    fixedAt = at;
    fixedMillisecond = millisecond < 0 ? 0 : millisecond > 999 ? 999 : millisecond;
}

void LocalClock::Unfix() {
    std::lock_guard lock(mutex);
    fixedAt.reset();
}

bool LocalClock::IsFixed() const {
    std::lock_guard lock(mutex);
    return fixedAt.has_value();
}

void LocalClock::Move(std::int64_t seconds) {
    std::lock_guard lock(mutex);
    // Saturating: no run of moves can overflow (DateTime clamps the result anyway).
    std::int64_t sum;
    // A sum can only overflow in the direction of `seconds`, so its sign picks the limit.
    if (__builtin_add_overflow(offset, seconds, &sum))
        sum = seconds < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    offset = sum;
}

void LocalClock::SetOffset(std::int64_t seconds) {
    std::lock_guard lock(mutex);
    offset = seconds;
}

std::int64_t LocalClock::Offset() const {
    std::lock_guard lock(mutex);
    return offset;
}

}  // namespace Engine
