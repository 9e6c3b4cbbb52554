#pragma once
// The CEO window: one card per CEO in table order (portrait, level, name,
// skills, the level-up price and button while 0 < level < 5, the lock cover
// until hired) and, while anybody is left to hire, the hire block with its
// price. Everything follows CEOUpgrade while the window is open. The rules
// are CEOActions'; this copies what they say to the controls.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/WeakNode.h"
#include "game/core/Send.h"
#include "game/ui/WindowMgr.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class CEOInfo;

// One card: a copy of "ui/Prefab/CEOCard" named "CEO" + the CEO's Index.
class CEOCardView {
 public:
  static constexpr std::string_view kNamePrefix = "CEO";

  CEOCardView(engine::Node* item, std::int32_t index);

  // The CEO's level, price, skills and which of button and lock show.
  void Refresh();
  std::int32_t Index() const { return index_; }
  engine::Node* ItemGO() const { return item_.Get(); }
  // The level-up control, for the window to wire.
  engine::Node* UpgradeButton() const { return btnUpgrade_.Get(); }

 private:
  std::int32_t index_;
  engine::WeakNode item_;
  engine::WeakNode btnUpgrade_;
  engine::WeakNode imgLock_;
  engine::ui::Image* imgIcon_ = nullptr;
  engine::ui::Text* txtLv_ = nullptr;
  engine::ui::Text* txtName_ = nullptr;
  engine::ui::Text* txtSkill_ = nullptr;
  engine::ui::Text* txtPrice_ = nullptr;
};

class CEOWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "CEOWindow";
  static constexpr std::string_view kCardTemplate = "CEOCard";
  static constexpr std::string_view content = "Root/BG/Scroll/Content";
  static constexpr std::string_view hireBlock = "Root/BG/Hire";
  static constexpr std::string_view btnHire = "Root/BG/Hire/btnHire";
  static constexpr std::string_view txtHirePrice = "Root/BG/Hire/btnHire/txtPrice";
  static constexpr std::string_view btnClose = "Root/BG/btnClose";

  CEOWindow() : BaseWindow(kWindowName) {}

  void Refresh();
  const std::vector<CEOCardView>& Cards() const { return cards_; }

  bool OnHireClick();
  bool OnUpgradeClick(std::int32_t index);
  void OnCloseClick();

  void InitCtrl() override;
  void OnPreOpen() override { Refresh(); }
  void OnSettingsChange() override { Refresh(); }
  void InitMsg() override;
  void ClearMsg() override { subscriptions_.Clear(); }

 private:
  void OnCEOUpgrade(const MsgArgs& args);

  std::vector<CEOCardView> cards_;
  engine::WeakNode hire_;
  engine::ui::Text* hirePriceText_ = nullptr;
  Subscriptions subscriptions_;
};

}  // namespace game
