#pragma once
// The currency bar along the top edge: the wallet's coins and diamonds, a
// "+" beside each that opens the shop, and a close button the bar lends to
// the screen that asks for it. Payouts fly their icons into it.
#include <cstdint>
#include <string>

#include "game/core/Send.h"
#include "game/core/Types.h"
#include "game/scene/PanelControls.h"
#include "game/ui/WindowMgr.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class TopDataWindow : public BaseWindow {
 public:
  // The currency bar is part of the main screen.
  bool TakesEscape() const override { return false; }
  static constexpr const char* kWindowName = "TopDataWindow";
  // The flying icons: the pooled template and its folder, and their sprites.
  static constexpr const char* kFlyPath = "Particle";
  static constexpr const char* kFlyTemplate = "FxFly";
  static constexpr const char* kCoinIcon = "coin_02";
  static constexpr const char* kDiamondIcon = "diamond_11";

  TopDataWindow() : BaseWindow(kWindowName) {}

  void InitCtrl() override;
  void OnPreOpen() override { RefreshCurrency(); }
  void InitMsg() override;
  void ClearMsg() override;
  // Takes the close button back once the screen it was lent to has closed,
  // however that happened.
  void Update(double dt) override;
  void OnSettingsChange() override { RefreshCurrency(); }

  void RefreshCurrency();
  void OnMoneyClick();
  void OnDiamondClick();
  void OnCloseClick();
  // `count` icons `iconStr` from `start` to `final` (world points of the
  // interface); none for a count below one.
  void ShowFlyEffect(Vec3 start, Vec3 final, std::int32_t count, const std::string& iconStr);

  // The screen the close button closes; kept after the button is used.
  const std::string& CloseWindowName() const { return closeWindowName_; }

 private:
  void GoldChange(const MsgArgs& args);
  void DiamondChange(const MsgArgs& args);
  void ShowTopClose(const MsgArgs& args);
  void ShowFlyCoin(const MsgArgs& args);
  // The world position of an icon of the bar, laid out as it is drawn.
  Vec3 IconPosition(engine::Node* icon);
  void HideClose();

  engine::ui::Text* txtCurrency_ = nullptr;
  engine::ui::Text* txtDiamond_ = nullptr;
  engine::Node* imgCoin_ = nullptr;
  engine::Node* imgDiamond_ = nullptr;
  engine::ui::Button* btnAddMoney_ = nullptr;
  engine::ui::Button* btnAddDiamond_ = nullptr;
  engine::ui::Button* btnClose_ = nullptr;
  // What InitMsg attached to the three buttons, for ClearMsg.
  ClickHandlers clicks_;
  DeferredRefresh currency_{[this] { RefreshCurrency(); }};
  Subscriptions subscriptions_;
  std::string closeWindowName_;
};

}  // namespace game
