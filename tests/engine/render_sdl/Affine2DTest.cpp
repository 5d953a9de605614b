/*
 * Checks that 2D affine transforms apply their rightmost factor first, that an inverse undoes the
 * whole product, and that a scale of zero has no inverse.
 */
#include "engine/render/sdl/Affine2D.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectPoint(Point2F actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-4f);
    EXPECT_NEAR(actual.y, y, 1e-4f);
}

TEST(Affine2D, ComposesRightToLeftAndInverts) {
    // Scale first, then rotate a quarter turn (clockwise on a y-down screen), then move.
    const Affine2D m =
        Affine2D::Translation(10, 20) * Affine2D::Rotation(90) * Affine2D::Scaling(2, 3);
    // (1, 0) scales to (2, 0), turns to (0, 2) and moves to (10, 22); (0, 1) goes through (0, 3)
    // and (-3, 0) to (7, 20).
    ExpectPoint(m.Apply(1, 0), 10, 22);
    ExpectPoint(m.Apply(0, 1), 7, 20);
    EXPECT_NEAR(m.ScaleX(), 2, 1e-5f);
    EXPECT_NEAR(m.ScaleY(), 3, 1e-5f);

    const std::optional<Affine2D> inverse = m.Inverse();
    ASSERT_TRUE(inverse);
    ExpectPoint(inverse->Apply(m.Apply(0.3f, -4)), 0.3f, -4);
    ExpectPoint((m * *inverse).Apply(5, 6), 5, 6);

    const Affine2D shear = Affine2D::Shear(0.5f, 0);
    ExpectPoint(shear.Apply(2, 4), 4, 4);
    EXPECT_FALSE(Affine2D::Scaling(0, 1).Inverse());
}

}  // namespace
}  // namespace engine
