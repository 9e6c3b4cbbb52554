#pragma once
// A follow that eases towards a moving goal without ever passing it: a
// critically damped spring, stepped with the usual polynomial stand-in for
// exp(−ω·dt) (ω = 2 / smoothTime), so each step costs a few multiplies.
// The caller keeps the velocity between steps; it is the filter's state.
// After smoothTime the remaining gap is about 40 % of the start (a spring
// at rest), after three smoothTimes under 2 %.
#include <glm/glm.hpp>

namespace engine {

// One step of `dt` seconds from `current` towards `target`. A step of no
// time (or a smooth time of none) changes nothing. A step that would pass
// the goal lands on it, and the velocity ends at zero.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt);

}  // namespace engine
