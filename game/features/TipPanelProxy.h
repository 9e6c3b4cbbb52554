#pragma once
// The tip column on the left of the main screen ("LeftPanel/Tip" of the top
// panel). Each tip that comes out (ShowTip) gets a button; pressing it
// opens the tip's window and hides the button. Buttons are reused: a tip
// takes the last hidden one, or a new copy of the template when all show.
// The column is as tall as its shown buttons.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Send.h"
#include "game/core/Singleton.h"

namespace game {

class TipInfo;
class TipPanelProxy;

class TipBtnView {
 public:
  explicit TipBtnView(TipPanelProxy& panel) : panel_(&panel) {}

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
};

class TipPanelProxy : public Singleton<TipPanelProxy> {
 public:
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

  // The buttons in their place in the column (their sibling order).
  std::vector<TipBtnView*> order_;
};

}  // namespace game
