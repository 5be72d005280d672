// Where a frame must be drawn again, from its draws and the last frame's.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/DamageTracker.h"

using Engine::DamageTracker;
using Rect = DamageTracker::PixelRect;

namespace {

struct Draw {
    uint64_t print;
    Rect bounds;
    bool whole = false;
};

// Feeds one frame on a 100 x 100 output; true if it may be drawn in part.
bool Frame(DamageTracker& t, const std::vector<Draw>& draws, int w = 100, int h = 100) {
    t.Begin(w, h);
    for (const Draw& d : draws) t.Add(d.print, d.bounds, d.whole);
    return t.Compare();
}

long long Area(const std::vector<Rect>& rects) {
    long long a = 0;
    for (const Rect& r : rects) a += r.area();
    return a;
}

bool Covered(const std::vector<Rect>& rects, const Rect& r) {
    for (const Rect& d : rects)
        if (d.Contains(r)) return true;
    return false;
}

const Rect BG{0, 0, 100, 100};

}  // namespace

TEST(DamageTracker, DrawsWholeWhenThereIsNothingToCompareWith) {
    DamageTracker t;
    EXPECT_FALSE(Frame(t, {{1, BG}}));  // the first frame
    EXPECT_TRUE(Frame(t, {{1, BG}}));
    EXPECT_TRUE(t.damage().empty());    // nothing changed: nothing to draw
    EXPECT_FALSE(Frame(t, {{1, {0, 0, 120, 100}}}, 120, 100));  // a new output size
    t.Invalidate();
    EXPECT_FALSE(Frame(t, {{1, {0, 0, 120, 100}}}, 120, 100));
    EXPECT_TRUE(Frame(t, {{1, {0, 0, 120, 100}}}, 120, 100));
}

TEST(DamageTracker, DamageCoversWhatChanged) {
    const Rect a{10, 10, 10, 10}, b{50, 50, 10, 10}, c{70, 10, 10, 10};
    struct Case {
        const char* what;
        std::vector<Draw> last, now;
        std::vector<Rect> mustCover;
        long long maxArea;
    };
    const std::vector<Case> cases = {
        {"a draw moved", {{1, BG}, {2, a}}, {{1, BG}, {3, b}}, {a, b}, 200},
        {"a draw came", {{1, BG}, {2, a}}, {{1, BG}, {2, a}, {3, b}}, {b}, 100},
        {"a draw went", {{1, BG}, {2, a}, {3, b}}, {{1, BG}, {3, b}}, {a}, 100},
        {"two draws changed places in the order", {{1, BG}, {2, a}, {3, c}}, {{1, BG}, {3, c}, {2, a}}, {a}, 100},
        {"the same draw twice, one of them gone", {{1, BG}, {2, a}, {2, a}}, {{1, BG}, {2, a}}, {a}, 100},
    };
    for (const Case& k : cases) {
        DamageTracker t;
        Frame(t, k.last);
        ASSERT_TRUE(Frame(t, k.now)) << k.what;
        for (const Rect& r : k.mustCover) EXPECT_TRUE(Covered(t.damage(), r)) << k.what;
        EXPECT_LE(Area(t.damage()), k.maxArea) << k.what;
    }
}

TEST(DamageTracker, ADrawThatMustBeWholeIsNeverCut) {
    DamageTracker t;
    const Rect scaled{15, 15, 30, 30}, other{40, 40, 30, 30};
    Frame(t, {{1, BG}, {2, {10, 10, 10, 10}}, {3, scaled, true}, {4, other, true}});
    // The small draw moves under the scaled one's corner: the damage takes in
    // the scaled draw, then the other one it now cuts.
    ASSERT_TRUE(Frame(t, {{1, BG}, {5, {12, 10, 10, 10}}, {3, scaled, true}, {4, other, true}}));
    EXPECT_TRUE(Covered(t.damage(), scaled));
    EXPECT_TRUE(Covered(t.damage(), other));
}

TEST(DamageTracker, ManyChangesMergeOrDrawEverything) {
    DamageTracker t;
    std::vector<Draw> last{{1, BG}}, now{{1, BG}};
    for (int i = 0; i < 20; ++i) {
        last.push_back({100u + i, {i * 5, (i * 37) % 95, 4, 4}});
        now.push_back({200u + i, {i * 5, (i * 37) % 95, 4, 4}});
    }
    Frame(t, last);
    ASSERT_TRUE(Frame(t, now));
    EXPECT_LE(t.damage().size(), static_cast<size_t>(DamageTracker::MAX_RECTS));
    for (size_t i = 1; i < now.size(); ++i) EXPECT_TRUE(Covered(t.damage(), now[i].bounds)) << i;
    // Most of the output changed: drawn whole.
    EXPECT_FALSE(Frame(t, {{1, BG}, {7, {0, 0, 90, 90}}}));
}
