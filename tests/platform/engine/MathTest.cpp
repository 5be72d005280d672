/*
 * Checks the rotation order and inverse of Matrix4 by transforming single points and comparing
 * them within a tolerance.
 */
#include <gtest/gtest.h>

#include "platform/engine/Math.h"
#include "support/NearVectors.h"

using namespace Engine;
using testsupport::ExpectNear;

TEST(Matrix4, EulerAppliesZThenXThenY) {
    struct Case { Vector3 euler; Vector3 in; Vector3 out; };
    const Case cases[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{0, 180, 0}, {1, 0, 0}, {-1, 0, 0}},    // mirrored left-right
        {{180, 0, 0}, {0, 1, 0}, {0, -1, 0}},    // mirrored up-down
        {{0, 180, 90}, {1, 0, 0}, {0, 1, 0}},    // z first: (1,0)->(0,1), y flip keeps y
        {{0, 180, 90}, {0, 1, 0}, {1, 0, 0}},    // (0,1)->(-1,0)->(1,0)
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},     // z to (0,1,0), x tips it to +z
    };
    // Cases with two angles are the ones that fix the order, as single-axis turns give the same
    // result in any order.
    for (const auto& c : cases) ExpectNear(Matrix4::RotateEuler(c.euler).MultiplyPoint(c.in), c.out);
}

// Scale is uneven and all three angles are non-zero, so swapped or transposed parts would show.
TEST(Matrix4, InverseUndoesTRS) {
    Matrix4 m = Matrix4::TRS({1, 2, 3}, {10, 180, 30}, {2, 3, 1});
    Vector3 p{0.5f, -4, 2};
    ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
}
