#pragma once
#include <string_view>

namespace Kivrel {

// One line of the boy. idx below 100 is an ordinary line, from 100 up a line
// for a given situation.
struct KenBoyTalk {
    int idx = -1;            // the key; -1 in the terminator
    int imgType = 0;         // face: 0 cheerful, 1 delighted, 2 sad (other values show 0)
    float width = 0;         // balloon size in reference canvas units
    float height = 0;
    std::string_view text;   // one to three short lines separated by '\n'
};

}  // namespace Kivrel
