#pragma once
// The drop-in of a floor that has just been built or shown again: the floor
// starts `up` units above its place and falls into it in 0.2 s, one step a
// frame, the first in the frame it starts. Once in place the completion runs
// (the floor's weapon appears); a reveal stopped on the way (the floor was
// cleared) never runs it.
#include <functional>

#include <glm/glm.hpp>

#include "engine/base/Routine.h"
#include "engine/scene/Node.h"

namespace game {

class ShowFloorProxy final : public engine::Component {
 public:
  static constexpr float kDuration = 0.2f;

  // The resting place and the start of the drop, `up` above it.
  void OnStart(const glm::vec3& initPos);
  // Starts the reveal (a running one is stopped without its completion).
  void Enable(std::function<void()> action);
  // Stops the reveal where it is; the completion does not run.
  void Disable();
  bool Revealing() const { return running_; }
  void OnDestroy() override { Disable(); }

  glm::vec3 InitPos{0.0f};
  glm::vec3 UpPos{0.0f};
  float up = 10.0f;

 private:
  engine::Routine Reveal();

  engine::RoutineHandle routine_;
  bool running_ = false;
  std::function<void()> action;
};

}  // namespace game
