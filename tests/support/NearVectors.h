#pragma once
#include <gtest/gtest.h>

#include "platform/engine/Math.h"

namespace testsupport {

// Component by component, so a failure names the component that is off.
inline void ExpectNear(Engine::Vector3 a, Engine::Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace testsupport
