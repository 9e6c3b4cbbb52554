#pragma once
// The running-timer column at the top left of the main screen: one row for
// the automatic collection and one for the speed boost, each shown while its
// timer runs. The factory manager says when a timer starts or ends; the
// column is as tall as its shown rows and counts them down once a second.
#include <cstdint>
#include <vector>

#include "engine/scene/Node.h"
#include "game/core/Send.h"
#include "game/features/FlyRewardProxy.h"

namespace engine::ui {
class GridLayout;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class TimeProgressView {
 public:
  TimeProgressView(engine::Node* item, FlyRewardType type);

  void Show(bool show);
  // The countdown text: minutes and seconds left of its timer.
  void Refresh();

  engine::Node* ItemGO = nullptr;
  FlyRewardType FLyType;
  bool IsShow = false;
  engine::Node* imgIcon = nullptr;
  engine::ui::Text* txtTime = nullptr;
};

class TimePanelProxy {
 public:
  // `item` is "LeftPanel/TimeProgress" of the top panel; hidden until the
  // panel opens.
  explicit TimePanelProxy(engine::Node* item);
  TimePanelProxy(const TimePanelProxy&) = delete;
  TimePanelProxy& operator=(const TimePanelProxy&) = delete;

  void SetData();
  void ClearData();
  TimeProgressView* GetTimerView(FlyRewardType type);
  void RefreshHeight();
  // The main window's frame: the texts move on once per refreshTime.
  void Update(double dt);

  engine::Node* ItemGO() const { return item_; }

  float curTime = 0.0f;
  float refreshTime = 1.0f;
  std::vector<TimeProgressView> viewList;
  // Rows shown at the last height change; -1 before the first.
  std::int32_t activeCount = -1;

 private:
  void AutoCollectOpen(const MsgArgs& args);
  void SpeedBoostOpen(const MsgArgs& args);
  void ShowRow(FlyRewardType type, bool running);

  engine::Node* item_;
  engine::ui::RectTransform* rectTr_ = nullptr;
  engine::ui::GridLayout* gridLayout_ = nullptr;
  Subscriptions subscriptions_;
};

}  // namespace game
