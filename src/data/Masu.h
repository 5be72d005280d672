#pragma once

namespace Kivrel {

// One cell of the board (column, row), or a size in cells: width across the
// insect's facing direction, length along it.
struct Masu {
    int x_idx = 0;
    int y_idx = 0;

    friend constexpr bool operator==(const Masu&, const Masu&) = default;
};

}  // namespace Kivrel
