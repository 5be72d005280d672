#pragma once

#include "data/Masu.h"

namespace Kivrel {

// The small value records that describe a board. The home scene controller
// keeps them as its nested types. A default-constructed record is the free
// value that a reset writes.

// One insect slot of the board; its index is what the occupancy grid stores.
struct InsectData {
    int objIdx = -1;   // bound insect object 0..120; -1 free; 999 reserved, no object yet
    int kind = -1;     // InsectMaster::kind; -1 free
    Masu size;         // copied from the kind's master row
    Masu masuBase;     // base cell: the rear end of the insect
    int dir = -1;      // 0 up, 1 right, 2 down, 3 left; -1 free

    friend constexpr bool operator==(const InsectData&, const InsectData&) = default;
};

// One board event of a stage.
struct EventRemainIns {
    int eventId = -1;  // -1 free or already fired; 0 reshuffle
    int trg = 0;       // remaining-insect count at which it fires

    friend constexpr bool operator==(const EventRemainIns&, const EventRemainIns&) = default;
};

// One row of the per-stage tally of kinds.
struct CatchCounts {
    int insKind = -1;  // -1 in a free row
    int addCnt = 0;

    friend constexpr bool operator==(const CatchCounts&, const CatchCounts&) = default;
};

}  // namespace Kivrel
