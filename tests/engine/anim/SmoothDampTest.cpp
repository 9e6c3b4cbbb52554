#include "engine/anim/SmoothDamp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// A critically damped spring let go at rest `gap` short of its goal is
// gap × (1 + ωt) e^(−ωt) short of it at time t, with ω = 2 / smoothTime.
float SpringGap(float gap, float smoothTime, float t) {
  const float wt = 2.0f / smoothTime * t;
  return gap * (1.0f + wt) * std::exp(-wt);
}

TEST(SmoothDampTest, FollowsTheCriticallyDampedSpringAndNeverPassesTheGoal) {
  constexpr float kSmooth = 0.2f, kDt = 1.0f / 60.0f;
  const glm::vec3 goal{0.0f, 16.25f, -12.0f};
  glm::vec3 at{0.0f, 6.5f, -12.0f};
  glm::vec3 velocity{0.0f};
  for (int frame = 1; frame <= 60; ++frame) {
    const glm::vec3 next = SmoothDamp(at, goal, velocity, kSmooth, kDt);
    EXPECT_GE(next.y, at.y) << frame;
    EXPECT_LE(next.y, goal.y) << frame;
    at = next;
    const float t = static_cast<float>(frame) * kDt;
    EXPECT_NEAR(goal.y - at.y, SpringGap(9.75f, kSmooth, t), 0.02f) << "at " << t << " s";
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.z, -12.0f);
  }
  EXPECT_LT(goal.y - at.y, 0.02f * 9.75f);  // three smooth times: under 2 %
}

TEST(SmoothDampTest, AStepThatWouldPassTheGoalStopsOnIt) {
  glm::vec3 velocity{0.0f, 300.0f, 0.0f};
  const glm::vec3 out = SmoothDamp({0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, velocity, 0.2f, 1.0f / 60.0f);
  EXPECT_EQ(out, glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(velocity, glm::vec3(0.0f));
}

TEST(SmoothDampTest, NoTimeOrNoSmoothingChangesNothing) {
  struct Case {
    float smoothTime, dt;
  };
  for (const Case c : {Case{0.2f, 0.0f}, Case{0.0f, 0.1f}, Case{0.2f, -0.1f}}) {
    glm::vec3 velocity{1.0f, 2.0f, 3.0f};
    const glm::vec3 out = SmoothDamp({1.0f, 1.0f, 1.0f}, {5.0f, 5.0f, 5.0f}, velocity, c.smoothTime, c.dt);
    EXPECT_EQ(out, glm::vec3(1.0f)) << c.smoothTime << " " << c.dt;
    EXPECT_EQ(velocity, glm::vec3(1.0f, 2.0f, 3.0f));
  }
}

}  // namespace
}  // namespace engine
