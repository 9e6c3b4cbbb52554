#pragma once
// The boost controls: the grants the shop's offers make (a time warp pays
// seconds of income at once, a boost offer starts its boost), the flying
// bonus's tap and the buttons of its window, and what the screens show of
// the boosts. The screens, the shop and the headless driver call these.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class BoostActions {
 public:
  // Pays `seconds` of the factories' total income per second into the
  // wallet and shows "Get {0} Cash!". Answers the amount paid.
  static double OnTimeWarp(std::int64_t seconds);
  // What a time warp of `seconds` would pay now (the shop row's title).
  static double TimeWarpAmount(std::int64_t seconds);
  // Grants and starts boost offer `index`, then shows "Get {0} Boost!" with
  // `desc`. An index that names no offer grants and shows nothing.
  static bool OnBoostOffer(std::int32_t index, std::string_view desc);

  // The flying bonus: tapping it opens its window; the window's button
  // earns the reward for a rewarded advertisement; closing grants nothing.
  static bool OnFlyClick();
  static bool OnFlyRewardClick();
  static bool OnFlyCloseClick();
  // The kind of flying bonus out now ("Coin", "Boost", "AutoCollect"), or
  // "none".
  static std::string FlyOut();

  // Seconds left of the boost kind named `kindName` ("Boost_x2"); none for a
  // name that is no kind.
  static std::optional<std::int64_t> BoostLeft(std::string_view kindName);
};

}  // namespace game
