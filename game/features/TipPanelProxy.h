#pragma once
// The tip column on the left of the main screen ("LeftPanel/Tip" of the top
// panel). Each tip that comes out (ShowTip) gets a button; pressing it
// opens the tip's window and hides the button. Buttons are reused: a tip
// takes the last hidden one, or a new copy of the template when all show.
// The column is as tall as its shown buttons.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/WeakNode.h"
#include "engine/scene/Node.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"

namespace engine {
class Template;
}

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace game {

class TipInfo;
class TipPanelProxy;

class TipBtnView {
 public:
  // `item` is one copy of the column's "tip" (none without a screen).
  TipBtnView(TipPanelProxy& panel, engine::Node* item);
  TipBtnView(const TipBtnView&) = delete;
  TipBtnView& operator=(const TipBtnView&) = delete;

  // Takes the tip, its icon ("BtnInformation/Image") and the factory on
  // screen, moves to the end of the column and shows.
  void Show(TipInfo* tip);
  // "BtnInformation": opens the tip's window, then the button hides.
  void OnClick();

  TipInfo* tip = nullptr;
  bool isShow = false;
  std::int32_t factoryID = 0;
  std::string icon;

 private:
  TipPanelProxy* panel_;
  engine::WeakNode item_;
  engine::ui::Image* image_ = nullptr;  // lives with item_
};

class TipPanelProxy : public Singleton<TipPanelProxy> {
 public:
  // The bubble every button is copied from, inside the main window.
  static constexpr const char* kHostWindow = "MainWindow";
  static constexpr std::string_view kTipTemplate = "Root/Top/LeftPanel/Tip/tip";
  static constexpr std::string_view kButton = "BtnInformation";
  static constexpr std::string_view kIcon = "BtnInformation/Image";

  // Takes the column on screen ("LeftPanel/Tip" of the top panel): its
  // grid gives the row height, and its "tip" child, hidden at once, the
  // bubble to copy. Without it the column is counted and nothing drawn.
  void Bind(engine::Node* column);

  // The grid cell of one button, from the template.
  float cellHeight = 110.0f;
  float spacing = 10.0f;

  // The top panel opens: size the column, then listen for tips.
  void SetData();
  // The top panel closes: stop listening.
  void ClearData();
  void RefreshHeight();

  // The buttons in the order they were made.
  std::vector<std::unique_ptr<TipBtnView>> viewList;
  // Buttons shown at the last height change; -1 before the first.
  std::int32_t activeCount = -1;
  float height = 0.0f;

  // The shown buttons from the top of the column down.
  std::vector<TipBtnView*> ShownButtons() const;
  // Puts a button at the end of the column.
  void MoveToEnd(TipBtnView& view);

 private:
  void OnShowTip(const MsgArgs& args);
  // A new copy of the bubble under the column, or none without a screen.
  engine::Node* NewButton();

  // The buttons in their place in the column (their sibling order).
  std::vector<TipBtnView*> order_;
  engine::WeakNode column_;
  engine::ui::RectTransform* rectTr_ = nullptr;  // lives with column_
  std::shared_ptr<const engine::Template> tipCopy_;
};

}  // namespace game
