#pragma once
// The payback advisor on the tower: the line under each floor's level
// button and under the lock overlay's coin button, and the best-buy tag on
// the one of them, among those on screen now, that pays back soonest (the
// rules are PaybackAdvice's). It holds what it drew last; the overlays only
// draw it.
//
// It works the lines out again after a message that may change them, at
// most PaybackPacer::kInterval apart, and when the buttons on screen are
// others (the camera moved), which it looks at as often; with the advisor
// switched off in the settings every line and the tag go at once.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Send.h"
#include "game/core/Singleton.h"
#include "game/features/Payback.h"
#include "game/features/PaybackAdvice.h"

namespace game {

class FactoryView;

class PaybackLabels : public Singleton<PaybackLabels> {
 public:
  void Init();
  void Clear();
  // Each frame with the scene, after the views; `dt` the frame's seconds.
  void Update(double dt);
  // Works every line out and draws it now.
  void Refresh();

  // What the buttons of the factory on screen show: floor `floorId`'s
  // level button, the lock overlay's coin button; none without a line (or
  // without the button).
  std::optional<std::string> FloorText(std::int32_t floorId) const;
  std::optional<std::string> UnlockText() const;
  // The purchase tagged as the best buy, if any.
  const std::optional<Purchase>& Best() const { return best_; }

 private:
  // Which buttons are on screen: floor ids, then 0 for the lock overlay's.
  std::vector<std::int32_t> OnScreen(FactoryView& view) const;
  void OnChange(const MsgArgs& args);

  std::map<std::int32_t, std::string> floorTexts_;
  std::string unlockText_;
  std::optional<Purchase> best_;
  std::vector<std::int32_t> onScreen_;
  double sinceLook_ = 0.0;
  PaybackPacer pacer_;
  Subscriptions subscriptions_;
};

}  // namespace game
