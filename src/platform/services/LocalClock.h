#pragma once
#include <cstdint>
#include <mutex>
#include <optional>

#include "platform/services/DateTime.h"

namespace Engine {

// Where DateTime::Now comes from: the system's local time, or a time a test has
// fixed, moved by an offset (the automation's "clock S" adds S seconds).
// Thread-safe.
class LocalClock {
public:
    DateTime Now() const;
    int Millisecond() const;  // of now, 0 to 999

    void Fix(DateTime at, int millisecond = 0);  // now stays at `at` (plus the offset)
    void Unfix();                                // back to the system's time
    bool IsFixed() const;

    void Move(std::int64_t seconds);  // adds to the offset
    void SetOffset(std::int64_t seconds);
    std::int64_t Offset() const;

private:
    mutable std::mutex mutex;
    std::optional<DateTime> fixedAt;
    int fixedMillisecond = 0;
    std::int64_t offset = 0;
};

}  // namespace Engine
