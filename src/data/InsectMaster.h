#pragma once
#include <string_view>

#include "data/Masu.h"

namespace Kivrel {

// One insect kind of the master table. The texts point at string literals that
// live for the whole run, so a copied row stays valid.
struct InsectMaster {
    int kind = -1;           // the key; -1 in the terminator
    Masu size;               // width x length in cells when facing up
    int coin = 0;            // coins for one catch
    int ratio = 0;           // weight when a kind of a given size is drawn
    int imageType = 0;       // 0 never mirrored, 1 mirrored facing right, 2 mirrored facing left
    std::string_view filename;  // sprite "Sprites/Insects/" + filename
    std::string_view name;      // display name in the book
    std::string_view text;      // book description, lines separated by '\n'
};

}  // namespace Kivrel
