#include "game/core/Send.h"

namespace game {

void Send::RegisterMsg(SendType type, const BroadcastCallBack& callback) {
  Instance().BaseRegisterMsg(type, callback);
}

void Send::UnregisterMsg(SendType type, const BroadcastCallBack& callback) {
  Instance().BaseUnregisterMsg(type, callback);
}

void Send::SendMsg(SendType type, const MsgArgs& args) {
  Send& bus = Instance();
  // Counted before the dispatch: a message whose handler throws was still sent.
  const auto id = static_cast<std::size_t>(type);
  if (id < bus.sent_.size()) ++bus.sent_[id];
  bus.BaseSendMsg(type, args);
}

std::uint64_t Send::SentCount(SendType type) {
  const Send* bus = Game::Current().Find<Send>();
  const auto id = static_cast<std::size_t>(type);
  // Asking before anything was sent need not make the bus.
  if (!bus || id >= bus->sent_.size()) return 0;
  return bus->sent_[id];
}

void Subscriptions::Add(SendType type, const BroadcastCallBack& callback) {
  Send& bus = Send::Instance();
  const auto held = bus_.lock();
  if (!held || *held != &bus) {
    // The first Add, or the first on a new Game: what was added on an ended
    // bus went with it, and one on another live bus is let go there.
    Remove(false);
    bus_ = bus.Handle();
  }
  // Only what this list registered is its to unregister: a callback its owner
  // registered by hand stays when the list clears.
  if (bus.BaseRegisterMsg(type, callback)) added_.push_back({type, callback});
}

void Subscriptions::Remove(bool dropped) {
  if (const auto held = bus_.lock()) {
    Send& bus = **held;
    for (auto it = added_.rbegin(); it != added_.rend(); ++it) {
      if (dropped) {
        bus.BaseDropMsg(it->type, it->callback);
      } else {
        bus.BaseUnregisterMsg(it->type, it->callback);
      }
    }
  }
  added_.clear();
  bus_.reset();
}

}  // namespace game
