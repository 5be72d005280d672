#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/BoardRecords.h"

namespace Kivrel {
class Board;
}  // namespace Kivrel

// One board as one line of compact JSON, the exchange format of the board tool:
// {"seed":S,"n":N,"advanceMax":A,"floor":[[...],...],"insects":[{"idx":i,"kind":k,
// "w":w,"l":l,"x":bx,"y":by,"dir":d},...]} with floor[x][y] the occupancy value.
class BoardText {
public:
    struct Insect {
        int idx = -1;
        Kivrel::InsectData data;
    };
    struct Line {
        long long seed = 0;
        int n = 0;
        int advanceMax = 0;
        std::vector<std::vector<int>> floor;  // [x][y]
        std::vector<Insect> insects;
    };

    static std::string Format(const Kivrel::Board& b, long long seed);
    // false (with a reason in `error`) when the line is not a board of this form.
    static bool Parse(std::string_view line, Line& out, std::string* error = nullptr);
    // Writes the line into the board: edge, look-ahead, grid and slots.
    static void Load(const Line& line, Kivrel::Board& b);
};
