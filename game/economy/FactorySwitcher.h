#pragma once
// Who moves the player between factories and into and out of the portal.
// The switch buttons (EconomyActions) always go through the installed
// switcher, so there is one owner of the switch at a time:
//
// - with no scene (the bots, the simulator, scripts without the scene) the
//   model switcher below changes the model at once;
// - with the production scene, its manager installs the message switcher:
//   the buttons then only send PreFactory / NextFactory / ShowPortal /
//   HidePortal, and the manager slides the views, ignores presses while a
//   slide runs and sets the current factory when the slide starts.
#include "game/core/Singleton.h"

namespace game {

class FactorySwitcher {
 public:
  virtual ~FactorySwitcher() = default;
  // Each answers whether it acted (for the messages: whether one was sent).
  // To the next (`isNext`) or previous factory of the world; from the
  // portal, either way back to the factory.
  virtual bool SwitchFactory(bool isNext) = 0;
  virtual bool ShowPortal() = 0;
  virtual bool LeavePortal() = 0;
};

// The model alone: current factory, world id and portal flag change now.
class ModelFactorySwitcher final : public FactorySwitcher {
 public:
  bool SwitchFactory(bool isNext) override;
  bool ShowPortal() override;
  bool LeavePortal() override;
};

// The scene's way: the messages its manager handles.
class MessageFactorySwitcher final : public FactorySwitcher {
 public:
  bool SwitchFactory(bool isNext) override;
  bool ShowPortal() override;
  bool LeavePortal() override;
};

// The switcher in use: the model's until another is installed.
class FactorySwitch : public Singleton<FactorySwitch> {
 public:
  FactorySwitcher& Current() { return installed_ ? *installed_ : model_; }
  // `switcher` must outlive its installation; nullptr goes back to the model.
  void Install(FactorySwitcher* switcher) { installed_ = switcher; }

 private:
  ModelFactorySwitcher model_;
  FactorySwitcher* installed_ = nullptr;
};

}  // namespace game
