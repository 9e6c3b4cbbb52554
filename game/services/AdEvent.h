#pragma once
// A list of callbacks raised together, for the adapter's notifications.
// Raising runs over a copy, so a callback that subscribes another only
// changes later raises.
#include <functional>
#include <utility>
#include <vector>

namespace game {

template <class... Args>
class AdEvent {
 public:
  void Add(std::function<void(Args...)> callback) {
    if (callback) callbacks_.push_back(std::move(callback));
  }
  void Invoke(Args... args) const {
    const auto copy = callbacks_;
    for (const auto& callback : copy) callback(args...);
  }
  std::size_t Count() const { return callbacks_.size(); }

 private:
  std::vector<std::function<void(Args...)>> callbacks_;
};

}  // namespace game
