#pragma once
// The new-world window, up while the portal is shown: one point for each
// factory of the world, ticked when that factory is complete, the name of
// the world the portal leads to, and the enter button, greyed until every
// point is ticked.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/WeakNode.h"
#include "game/core/Send.h"
#include "game/ui/WindowMgr.h"

namespace engine {
class Template;
}
namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace game {

// One factory point: a copy of the window's point template and its tick.
class NewWorldPoint {
 public:
  explicit NewWorldPoint(engine::Node* point);

  void SetData(bool complete);
  void Hide();
  engine::Node* Node() const { return point_.Get(); }

 private:
  engine::WeakNode point_;
  engine::WeakNode imgYes_;
};

class NewWorldWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "NewWorldWindow";
  static constexpr std::string_view txtDesc = "Root/TopBG/Text";
  static constexpr std::string_view btnEnter = "Root/TopBG/btnEnter";
  static constexpr std::string_view imgUnActive = "Root/TopBG/btnEnter/unactive";
  static constexpr std::string_view pointTemplate = "Root/TopBG/point/pointBg";
  static constexpr std::string_view kDescFormat = "COMPLETE {0} FACTORIES\nTO ENTER\n{1}!";

  NewWorldWindow() : BaseWindow(kWindowName) {}

  // The points, the text and the enter button from the current world.
  void RefreshPoint();
  // Enter: nothing while greyed; otherwise into the next world, and the
  // window goes with the portal.
  bool OnEnterClick();

  const std::string& DescText() const { return desc_; }
  // Every factory of the world complete: the enter button is live.
  bool CanEnter() const { return canEnter_; }
  std::int32_t PointCount() const { return pointCount_; }
  std::int32_t CompleteCount() const { return completeCount_; }
  const std::vector<NewWorldPoint>& Points() const { return pointList_; }

  void InitCtrl() override;
  void OnPreOpen() override { RefreshPoint(); }
  void InitMsg() override;
  void ClearMsg() override { subscriptions_.Clear(); }

 private:
  void OnRefreshNewWorld(const MsgArgs& args);
  // The name of the world after the current one, as the portal announces it.
  static std::string NextWorldName();
  void AddPoint();

  std::string desc_;
  bool canEnter_ = false;
  std::int32_t pointCount_ = 0;
  std::int32_t completeCount_ = 0;
  std::vector<NewWorldPoint> pointList_;
  engine::ui::Text* descText_ = nullptr;
  engine::WeakNode unActive_;
  engine::WeakNode pointParent_;
  std::shared_ptr<const engine::Template> pointCopy_;
  Subscriptions subscriptions_;
};

}  // namespace game
