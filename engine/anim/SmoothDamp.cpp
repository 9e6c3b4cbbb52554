#include "engine/anim/SmoothDamp.h"

namespace engine {

namespace {

// The spring's decay over one step: 1 / (1 + x + 0.48x² + 0.235x³) stays
// within a fraction of a percent of exp(−x) for the frame lengths a game
// sees, and never goes negative for long steps.
float Decay(float x) { return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x); }

}  // namespace

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt) {
  if (!(dt > 0.0f) || !(smoothTime > 0.0f)) return current;
  const float omega = 2.0f / smoothTime;
  const float decay = Decay(omega * dt);
  const glm::vec3 change = current - target;
  const glm::vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 output = target + (change + temp) * decay;
  // Past the goal: the step went further than the spring ever would.
  if (glm::dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = glm::vec3(0.0f);
  }
  return output;
}

}  // namespace engine
