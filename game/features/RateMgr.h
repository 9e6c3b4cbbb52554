#pragma once
// The rating prompt. Early in a save, when the very first floor reaches
// level 15, the game asks the player to rate it. The floor model sends
// ShowRate for each level the first floor gains while it is still the only
// floor, so in a normal game the prompt opens once. Nothing is stored:
// whether the player answered, or how, is not remembered.
//
// A yes hands over to the desktop's stand-in for a store's rating request:
// a log line and a notice the screens can show.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/Send.h"
#include "game/core/Singleton.h"

namespace game {

class RateMgr : public Singleton<RateMgr> {
 public:
  // What the log says when the rating request goes out.
  static constexpr std::string_view kRequestLog = "RateUtils.ShowRate: asking the player for a rating";
  // The notice the desktop shows in place of a store's rating sheet.
  static constexpr std::string_view kNotice =
      "Enjoying Cubeworks? A rating or a few words wherever you found the game helps a lot. Thank you!";

  RateMgr();

  void Init();
  void Clear();

  // Opens RateWindow when `floorID` has a trigger level and `lv` is it.
  void ShowRateWindow(std::int32_t floorID, std::int32_t lv);
  // The rating request. The game relies on no answer.
  void ShowRate();

  // The notice of the last rating request not yet shown, and taking it.
  const std::optional<std::string>& Notice() const { return notice_; }
  std::optional<std::string> TakeNotice();
  // Rating requests made in this run.
  std::int32_t RequestCount() const { return requests_; }

  // Floor id → the level at which to ask.
  std::map<std::int32_t, std::int32_t> floorLvDic;

 private:
  void OnShowRate(const MsgArgs& args);

  std::optional<std::string> notice_;
  std::int32_t requests_ = 0;
};

}  // namespace game
