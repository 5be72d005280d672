#pragma once

namespace Quorbel {

// Constants of the game framework.
class QuorbelSystem {
public:
    QuorbelSystem() = delete;

    static constexpr float mTimePerFlame = 0.02f;  // seconds per fixed step
};

}  // namespace Quorbel
