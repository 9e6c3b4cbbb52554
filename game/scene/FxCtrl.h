#pragma once
// The player of a short effect instance (the "+{0}" earnings text over a
// floor, the bursts of a pickup): it shows the instance, starts its particle
// bursts, and after the given time calls the owner's end action (typically
// the recycling of the instance) and puts everything away again.
//
// A second play while one runs replaces it: the first one's end action is
// dropped, as the instance has one life at a time.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Routine.h"
#include "engine/scene/Node.h"

namespace engine {
class ParticleEffect;
class TextLabel3D;
}  // namespace engine

namespace game {

class FxCtrl : public engine::Component {
 public:
  void OnPlayToEnd(float time, std::function<void()> action);
  bool Playing() const { return running_; }
  void OnDestroy() override;

 protected:
  // The instance's particle bursts, found once in its subtree.
  const std::vector<engine::ParticleEffect*>& Effects();

 private:
  engine::Routine PlayToEnd(float time, std::function<void()> action);
  void StopEffects();

  std::vector<engine::ParticleEffect*> effects_;
  bool effectsFound_ = false;
  engine::RoutineHandle routine_;
  bool running_ = false;
};

// The same for a text effect: one 3D label whose text the caller writes.
class FxTxtCtrl final : public FxCtrl {
 public:
  void SetText(std::string text);
  // The label on the instance (added when the template has none).
  engine::TextLabel3D& Label();
};

}  // namespace game
