#pragma once

namespace Quorbel {

// One entry of the insect book. The save record keeps it as SaveData::Library.
struct Library {
    int kind = -1;          // InsectMaster::kind; -1 in a free entry
    bool isNotice = false;  // shows the new-entry mark until the player looks at it
    int catchCount = 0;     // caught in won stages; for the hornet, times a reshuffle placed one

    friend constexpr bool operator==(const Library&, const Library&) = default;
};

}  // namespace Quorbel
