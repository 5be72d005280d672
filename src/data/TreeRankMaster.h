#pragma once
#include <string_view>

namespace Kivrel {

// One rank of the player's tree. Ranks are stored from 0 and shown from 1.
struct TreeRankMaster {
    int rank = -1;           // the key; -1 in the terminator
    std::string_view name;   // the tree's name at this rank
    int size = 0;            // board edge in cells
    int kindLv = 0;          // kind level: which kinds can appear
    int rareCnt = 0;         // most rare insects per board
    int rankUpCoin = 0;      // price of the rank-up to the next rank; 0 in the last rank
    std::string_view upInfo; // what reaching this rank brings
};

}  // namespace Kivrel
