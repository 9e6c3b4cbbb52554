// The flight curve of pieces and products.
#include "game/core/EMath.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(EMathTest, ParabolaRisesHeightAboveTheLineHalfway) {
  const Vec3 start{0.0f, 2.0f, 10.0f};
  const Vec3 end{4.0f, 6.0f, 20.0f};
  EXPECT_EQ(EMath::Parabola(start, end, 3.0f, 0.0f), start);
  EXPECT_EQ(EMath::Parabola(start, end, 3.0f, 1.0f), end);
  EXPECT_EQ(EMath::Parabola(start, end, 3.0f, 0.5f), (Vec3{2.0f, 4.0f + 3.0f, 15.0f}));
  EXPECT_EQ(EMath::Parabola(start, end, 3.0f, 0.25f), (Vec3{1.0f, 3.0f + 2.25f, 12.5f}));
}

TEST(EMathTest, PastTheEndsTheLineStopsButTheArcGoesOn) {
  const Vec3 start{0.0f, 0.0f, 0.0f};
  const Vec3 end{4.0f, 8.0f, -4.0f};
  // t = 1.5: on the end point's x, y and z, then 4 × 2 × (1.5 − 2.25) lower.
  EXPECT_EQ(EMath::Parabola(start, end, 2.0f, 1.5f), (Vec3{4.0f, 8.0f - 6.0f, -4.0f}));
  EXPECT_EQ(EMath::Parabola(start, end, 2.0f, -0.5f), (Vec3{0.0f, -6.0f, 0.0f}));
  EXPECT_EQ(EMath::Parabola(Vec2{1.0f, 1.0f}, Vec2{3.0f, 5.0f}, 2.0f, 0.5f), (Vec2{2.0f, 5.0f}));
  EXPECT_EQ(EMath::Parabola(Vec2{1.0f, 1.0f}, Vec2{3.0f, 5.0f}, 2.0f, 2.0f), (Vec2{3.0f, 5.0f - 16.0f}));
}

}  // namespace
}  // namespace game
