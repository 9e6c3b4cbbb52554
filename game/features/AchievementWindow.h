#pragma once
// The achievement screen: the current world's achievements in a recycling
// list (rows are made for what shows and handed between achievements as it
// scrolls), each with its goal, its reward, its progress and either a done
// marker or a collect button, covered until the goal is met. A collect shows
// the completion panel; its OK hides it and asks for an interstitial. The
// bottom bar's achievement button opens it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/WeakNode.h"
#include "game/ui/WindowMgr.h"

namespace engine {
class Template;
}

namespace engine::ui {
class Image;
class ScrollList;
class Text;
}  // namespace engine::ui

namespace game {

class AchievementData;

// One pooled row. The goal and reward texts are built only when the row is
// handed to another achievement; progress and markers on every fill.
class AchievementView {
 public:
  static constexpr std::string_view txtDesc = "txtDesc";
  static constexpr std::string_view txtReward = "txtReward";
  static constexpr std::string_view imgFill = "Progress/Fill";
  static constexpr std::string_view txtFill = "Progress/txtCount";
  static constexpr std::string_view imgDone = "imgDone";
  static constexpr std::string_view btnCollect = "btnCollect";
  static constexpr std::string_view imgLock = "btnCollect/lock";

  explicit AchievementView(engine::Node* item);

  void SetData(AchievementData* data);
  engine::Node* Item() const { return item_.Get(); }

  AchievementData* data = nullptr;
  std::int32_t boundIndex = -1;  // Index of the achievement the texts were built for
  std::string desc;
  std::string reward;
  std::string fillText;
  float fill = 0.0f;
  bool doneShown = false;
  bool collectShown = false;
  bool coverShown = true;

 private:
  engine::WeakNode item_;
  engine::WeakNode done_;
  engine::WeakNode collect_;
  engine::WeakNode lock_;
  engine::ui::Text* descText_ = nullptr;
  engine::ui::Text* rewardText_ = nullptr;
  engine::ui::Text* fillText_ = nullptr;
  engine::ui::Image* fillImage_ = nullptr;
};

class AchievementWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "AchievementWindow";
  static constexpr const char* kRowTemplate = "AchievementItem";  // under ui/Prefab/
  static constexpr std::string_view listPath = "Root/BG/List";
  static constexpr std::string_view btnClose = "Root/BG/btnClose";
  static constexpr std::string_view panelPath = "Root/Panel";
  static constexpr std::string_view txtPanel = "Root/Panel/BG/txtReward";
  static constexpr std::string_view btnOk = "Root/Panel/BG/btnOK";

  AchievementWindow() : BaseWindow(kWindowName) {}

  void InitCtrl() override;
  void OnPreOpen() override;
  void Update(double dt) override;

  // The row of `index` (an achievement's Index) when it is built.
  AchievementView* FindRow(std::int32_t index);
  bool OnCollectClick(AchievementView& row);
  bool OnOkClick();
  // The rows again from the achievements (after a collect, say).
  void RefreshList();
  engine::ui::ScrollList* List() const { return list_; }

 private:
  engine::Node* MakeRow(engine::Node* content);
  void FillRow(engine::Node* item, int index);
  void RefreshPanel();

  std::vector<AchievementData*> dataList_;
  std::vector<std::unique_ptr<AchievementView>> rows_;
  std::shared_ptr<const engine::Template> rowTemplate_;
  engine::ui::ScrollList* list_ = nullptr;  // on the window's node, lives with it
  engine::WeakNode panel_;
  engine::ui::Text* panelText_ = nullptr;
  bool scrollToTop_ = false;
};

}  // namespace game
