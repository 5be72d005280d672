#pragma once
#include <cstdint>
#include <random>

namespace Engine {

// The one uniform generator of a running application.
class RandomState {
public:
    void InitState(std::uint32_t seed) { engine.seed(seed); }
    std::mt19937 engine;
};

// Static access to the application's generator, with the two draws the game uses.
// Main thread only.
class Random {
public:
    static void InitState(int seed);
    // Uniform over a .. b-1 (b excluded); a when a >= b.
    static int Range(int a, int b);
    // Uniform over the closed range [a, b], both ends included; a when a == b.
    // With a > b the result lies in [b, a].
    static float Range(float a, float b);

    static void Use(RandomState* state);  // set by the application (or a test)
    static RandomState* Current();
};

}  // namespace Engine
