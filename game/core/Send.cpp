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

}  // namespace game
