#pragma once
// One CEO up close, opened from its portrait on the main screen's CEO panel:
// the name as title, the portrait, the CEO's story, its skill lines, and
// below the price of the next level with the level-up button; at the top
// level the price reads "Max" and the button goes. Follows CEOUpgrade while
// open.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/anim/WeakNode.h"
#include "game/core/Send.h"
#include "game/ui/WindowMgr.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class CEOInfoWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "CEOInfoWindow";
  static constexpr std::string_view txtTitle = "Root/BG/txtTitle";
  static constexpr std::string_view imgIcon = "Root/BG/IconBg/imgIcon";
  static constexpr std::string_view txtDesc = "Root/BG/txtDesc";
  static constexpr std::string_view txtSkill = "Root/BG/Skills/txtSkill";
  static constexpr std::string_view txtPrice = "Root/BG/Price/txtPrice";
  static constexpr std::string_view btnUpgrade = "Root/BG/btnUpgrade";
  static constexpr std::string_view btnClose = "Root/BG/btnClose";

  CEOInfoWindow() : BaseWindow(kWindowName) {}

  // The window for CEO `index` (its table Index), opened; nothing for an
  // index the table does not have.
  static bool Open(std::int32_t index);

  void SetData(std::int32_t index);
  void Refresh();
  std::int32_t Index() const { return index_; }

  const std::string& TitleText() const { return title_; }
  const std::string& DescText() const { return desc_; }
  const std::string& SkillText() const { return skill_; }
  const std::string& PriceText() const { return price_; }
  const std::string& IconSprite() const { return icon_; }
  bool ShowUpgrade() const { return showUpgrade_; }

  bool OnUpgradeClick();
  void OnCloseClick();

  void InitCtrl() override;
  void OnPreOpen() override { Refresh(); }
  void OnSettingsChange() override { Refresh(); }
  void InitMsg() override;
  void ClearMsg() override { subscriptions_.Clear(); }

 private:
  void OnCEOUpgrade(const MsgArgs& args);

  std::int32_t index_ = 0;
  std::string title_;
  std::string desc_;
  std::string skill_;
  std::string price_;
  std::string icon_;
  bool showUpgrade_ = false;
  engine::ui::Text* titleText_ = nullptr;
  engine::ui::Text* descText_ = nullptr;
  engine::ui::Text* skillText_ = nullptr;
  engine::ui::Text* priceText_ = nullptr;
  engine::ui::Image* iconImage_ = nullptr;
  engine::WeakNode upgrade_;
  Subscriptions subscriptions_;
};

}  // namespace game
