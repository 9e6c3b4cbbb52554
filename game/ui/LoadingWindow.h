#pragma once
// The window of the Loading state: it listens for the load's progress while
// it is open and shows nothing of it.
#include <cstddef>

#include "game/core/Send.h"
#include "game/ui/WindowMgr.h"

namespace game {

class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
 public:
  // The loading screen goes when loading is done, not before.
  bool TakesEscape() const override { return false; }
  static constexpr const char* kWindowName = "LoadingWindow";

  LoadingWindow() = default;

  void InitMsg() override;
  void ClearMsg() override;
  // Messages it listens to now.
  std::size_t Listening() const { return msgs_.size(); }

 private:
  void OnLoadingProgress(const MsgArgs& args);

  Subscriptions msgs_;
};

}  // namespace game
