#pragma once
// The flying bonus's window: what the tapped bonus offers, and one button
// that earns it for a rewarded advertisement (placement "fly"). Coins are
// paid into the wallet; the speed boost (OpenBoost) and the automatic
// collection (OpenAutoCollect) are started by the factory manager. Closing
// the window grants nothing.
#include <string>
#include <string_view>

#include "game/features/FlyRewardProxy.h"
#include "game/ui/WindowMgr.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class FlyRewardWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "FlyRewardWindow";
  static constexpr const char* kNoAd = "Please wait, AD not ready";
  static constexpr const char* kAdPlacement = "fly";
  static constexpr std::string_view txtTitle = "Root/BG/txtTitle";
  static constexpr std::string_view txtReward = "Root/BG/txtReward";
  static constexpr std::string_view txtDesc = "Root/BG/txtDesc";
  static constexpr std::string_view imgIcon = "Root/BG/imgIcon";
  static constexpr std::string_view btnCollect = "Root/BG/btnCollect";
  static constexpr std::string_view btnBoost = "Root/BG/btnBoost";
  static constexpr std::string_view btnAutoCollect = "Root/BG/btnAutoCollect";
  static constexpr std::string_view btnClose = "Root/BG/btnClose";

  FlyRewardWindow() : BaseWindow(kWindowName) {}

  // Sets the offer's texts and opens the window.
  static void OpenWindow(FlyRewardType type, double reward);

  // The window's one reward button (collect, boost or auto-collect): answers
  // whether a video was started. Nothing is granted before it pays.
  bool OnRewardClick();
  void OnCloseClick();

  void InitCtrl() override;
  // Copies the offer to the widgets.
  void Refresh();

  FlyRewardType type = FlyRewardType::Coin;
  double reward = 0.0;
  std::string title;
  std::string rewardText;  // shown for coins only
  std::string desc;        // shown for the other two
  std::string icon;        // from the "UI" sprite set
  bool rewardTextShown = false;
  bool descShown = false;
  bool collectShown = false;
  bool boostShown = false;
  bool autoCollectShown = false;

 private:
  static void Grant(FlyRewardType type, double reward);
  bool adPending_ = false;
  engine::ui::Text* titleLabel_ = nullptr;
  engine::ui::Text* rewardLabel_ = nullptr;
  engine::ui::Text* descLabel_ = nullptr;
  engine::ui::Image* iconImage_ = nullptr;
  engine::Node* collectButton_ = nullptr;
  engine::Node* boostButton_ = nullptr;
  engine::Node* autoCollectButton_ = nullptr;
  unsigned offer_ = 0;  // counts the offers shown, so a late video closes only its own
};

}  // namespace game
