#pragma once
// Records every message of the types asked for, in the order sent, on the
// bus of the current Game.
#include <map>
#include <memory>
#include <vector>

#include "game/core/Send.h"

namespace test {

class Watch {
 public:
  struct Recorder {
    std::vector<game::MsgArgs> got;
    void On(const game::MsgArgs& args) { got.push_back(args); }
  };

  // The messages of `type` since the first time it was asked for.
  std::vector<game::MsgArgs>& operator()(game::SendType type) {
    auto& rec = recorders_[type];
    if (!rec) {
      rec = std::make_unique<Recorder>();
      game::Send::RegisterMsg(type, game::BroadcastCallBack::Of(rec.get(), &Recorder::On));
    }
    return rec->got;
  }
  // Forgets every recorder (a new Game has a new bus).
  void Reset() { recorders_.clear(); }

 private:
  std::map<game::SendType, std::unique_ptr<Recorder>> recorders_;
};

}  // namespace test
