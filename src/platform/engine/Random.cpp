#include "platform/engine/Random.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
RandomState fallbackState;
RandomState* currentState = &fallbackState;

// Steps of the closed float range: 2^24 + 1 evenly spaced values, so both ends
// come up as often as any other (a float has 24 bits of precision).
constexpr std::uint32_t FLOAT_STEPS = 1u << 24;
}  // namespace

void Random::InitState(int seed) { currentState->InitState(static_cast<std::uint32_t>(seed)); }

int Random::Range(int a, int b) {
    if (a >= b) return a;
    std::uniform_int_distribution<int> dist(a, b - 1);
    return dist(currentState->engine);
}

float Random::Range(float a, float b) {
    if (a == b || std::isnan(a) || std::isnan(b)) return a;
    std::uniform_int_distribution<std::uint32_t> dist(0, FLOAT_STEPS);
    double t = static_cast<double>(dist(currentState->engine)) / FLOAT_STEPS;
    // In double so that t == 1 gives b exactly; the clamp guards the last rounding.
    auto v = static_cast<float>(a + (static_cast<double>(b) - a) * t);
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

void Random::Use(RandomState* state) { currentState = state ? state : &fallbackState; }
RandomState* Random::Current() { return currentState; }

}  // namespace Engine
