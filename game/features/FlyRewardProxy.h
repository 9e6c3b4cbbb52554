#pragma once
// The flying bonus of the main screen. When one falls due (ShowFlyReward) it
// offers one reward drawn at random, flies about for 30 s and flies away;
// tapping it opens the bonus window. Either way it hides and broadcasts
// HideFlyReward, which starts the boost manager's 60-second count again.
//
// There is one such element for the whole run. The boost manager attaches it
// and steps it each frame before its cadence; the main screen lends it the
// place it is drawn in, where it keeps one balloon from "ui/Prefab/FlyReward".
#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/anim/WeakNode.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"
#include "game/data/Enums.h"

namespace game {

enum class FlyRewardType : std::int32_t { Coin = 0, AutoCollect = 1, Boost = 2 };

CW_ENUM_NAMES(FlyRewardType, {Coin, "Coin"}, {AutoCollect, "AutoCollect"}, {Boost, "Boost"})

class FlyRewardProxy : public Singleton<FlyRewardProxy> {
 public:
  static constexpr float REWARD_DISAPPEAR_TIME = 30.0f;
  // Seconds of income the coin bonus pays.
  static constexpr double kCoinSeconds = 300.0;
  // The balloon's flight, in seconds of its 30: drifting in from its side,
  // and out past the other side at the end.
  static constexpr float kFlyInTime = 2.0f;
  static constexpr float kFlyOutTime = 2.0f;
  static constexpr const char* kElementName = "btnFly";

  // Hidden, listening for ShowFlyReward. Attaching twice listens once.
  void Attach();
  void Detach();

  // The flight: once it has been out for 30 s it goes.
  void Update();
  // The tap: hides the element and opens the bonus window with its reward.
  // Answers whether a bonus was out to be tapped.
  bool OnClick();

  bool IsShown() const { return shown_; }
  FlyRewardType Type() const { return type_; }
  double Reward() const { return reward_; }
  // The model the element shows: "Bonus_3" (coins), "Bonus_2" (boost),
  // "Bonus_1" (automatic collection).
  std::string_view ModelName() const;
  // The side it flies in from: false left, true right.
  bool FromRight() const { return fromRight_; }
  float ShownTime() const { return shownTime_; }

  // The main screen's "Root/FlyReward": the balloon is made in it (hidden
  // until a bonus is out) and follows the bonus from then on. A place that
  // goes away takes the balloon with it; the bonus itself carries on.
  void SetPlace(engine::Node* place);
  engine::Node* Element() const { return element_.Get(); }
  // Where the balloon is at `t` seconds of its flight, its anchored position
  // in a place of `area` (interface units, origin in the middle).
  static glm::vec2 FlightPosition(float t, bool fromRight, glm::vec2 area);

 private:
  void OnShowFlyReward(const MsgArgs& args);
  void Hide();
  // Copies the bonus to the balloon: shown, picture, place on its path.
  void SyncElement();

  bool shown_ = false;
  FlyRewardType type_ = FlyRewardType::Coin;
  double reward_ = 0.0;
  bool fromRight_ = false;
  float shownTime_ = 0.0f;
  engine::WeakNode element_;
};

}  // namespace game
