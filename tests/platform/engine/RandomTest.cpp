/*
 * Checks ranges, spread and repeatability of Random, whose static calls draw from whichever
 * RandomState was last put in use. Fixed seeds make the statistical checks give the same result on
 * each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/engine/Random.h"

using Engine::Random;
using Engine::RandomState;

namespace {
// Puts a state in use for one scope. The state must be declared first so that it outlives this
// object. Leaving the scope sets null rather than the previous state, so these must not be nested.
struct UseState {
    explicit UseState(RandomState& s) { Random::Use(&s); }
    ~UseState() { Random::Use(nullptr); }
};
}  // namespace

TEST(Random, IntegerRangeExcludesTheUpperBound) {
    RandomState state;
    UseState use(state);
    Random::InitState(123);
    struct Case { int a, b; };
    for (const Case c : {Case{0, 1}, Case{0, 3}, Case{-2, 2}, Case{5, 7}}) {
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            int v = Random::Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a) << c.a << ".." << c.b;  // every value comes up
    }
}

// Reversed integer bounds count as empty too: Range(5, 3) gives 5.
TEST(Random, EmptyRangesReturnTheLowerBound) {
    RandomState state;
    UseState use(state);
    EXPECT_EQ(Random::Range(2, 2), 2);
    EXPECT_EQ(Random::Range(5, 3), 5);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(Random::Range(-0.25f, -0.25f), -0.25f);
}

TEST(Random, FloatRangeStaysInsideTheClosedBounds) {
    RandomState state;
    UseState use(state);
    Random::InitState(99);
    struct Case { float a, b; };
    // The last case has its bounds reversed, which for floats is still a full range, hence the
    // sorted lo and hi.
    for (const Case c : {Case{0, 1}, Case{-3.5f, 2}, Case{10, 10.001f}, Case{4, -4}}) {
        float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        float least = hi, most = lo;
        double sum = 0;
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            float v = Random::Range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            least = std::min(least, v);
            most = std::max(most, v);
            sum += v;
        }
        float span = hi - lo;
        EXPECT_LT(least - lo, span * 0.01f) << c.a << ".." << c.b;  // reaches both ends
        EXPECT_LT(hi - most, span * 0.01f) << c.a << ".." << c.b;
        // The mean must lie within 2 percent of the span around the middle; for 0 to 1 that is
        // 0.48 to 0.52.
        EXPECT_NEAR(sum / n, (lo + hi) / 2.0, span * 0.02) << c.a << ".." << c.b;  // uniform, not skewed
    }
}

TEST(Random, EachStateIsItsOwnSeededSequence) {
    auto draw = [](int seed) {
        RandomState state;
        UseState use(state);
        Random::InitState(seed);
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0, 1000));
        return v;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));

    // Drawing from one state leaves another untouched.
    RandomState a, b;
    a.InitState(1);
    b.InitState(1);
    {
        UseState use(a);
        for (int i = 0; i < 5; ++i) Random::Range(0, 10);
    }
    UseState use(b);
    RandomState fresh;
    fresh.InitState(1);
    // Five draws from a must leave b equal to a newly seeded state.
    EXPECT_EQ(b.engine(), fresh.engine());
}
