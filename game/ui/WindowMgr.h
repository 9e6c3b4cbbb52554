#pragma once
// The window stack: every screen is a window addressed by its class name,
// made the first time it is needed and kept, opened and closed on demand, and
// closed by group when the game state changes. This holds the bookkeeping the
// state switch and the headless driver rely on (which windows exist, which are
// open and in what order); the interface templates behind each window plug in
// beneath it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Singleton.h"

namespace game {

class BaseWindow {
 public:
  explicit BaseWindow(std::string name, int group = 0) : name_(std::move(name)), group_(group) {}
  virtual ~BaseWindow() = default;

  const std::string& Name() const { return name_; }
  int Group() const { return group_; }
  bool HasOpen() const { return hasOpen_; }

  // Hook order of one opening: OnPreOpen, InitMsg, shown, OnOpen; of one
  // closing: ClearMsg, OnPreClose, OnClose (hidden).
  virtual void OnPreOpen() {}
  virtual void OnOpen() {}
  virtual void OnPreClose() {}
  virtual void OnClose() {}
  virtual void InitMsg() {}
  virtual void ClearMsg() {}

  void DoOpen();
  void DoClose();

 private:
  std::string name_;
  int group_;
  bool hasOpen_ = false;
};

// Window classes declare `static constexpr const char* kWindowName` (their
// class name) and are made by the typed calls below on first use; a name
// opened without a class behind it gets a plain BaseWindow.
class WindowMgr : public Singleton<WindowMgr> {
 public:
  void Init() {}
  void Clear();

  template <class T>
  T& GetWindow() {
    auto it = allList_.find(std::string_view(T::kWindowName));
    if (it == allList_.end() || !dynamic_cast<T*>(it->second.get())) {
      auto made = std::make_unique<T>();
      T* raw = made.get();
      allList_[T::kWindowName] = std::move(made);
      return *raw;
    }
    return static_cast<T&>(*it->second);
  }
  template <class T>
  T& OpenWindow() {
    T& window = GetWindow<T>();
    OpenWindow(T::kWindowName);
    return window;
  }
  template <class T>
  void CloseWindow() { CloseWindow(T::kWindowName); }
  template <class T>
  bool IsOpen() const { return IsOpen(T::kWindowName); }

  void OpenWindow(std::string_view name);
  void CloseWindow(std::string_view name);
  // Closes every open window of `group`, in opening order.
  void CloseGroupWindow(int group);
  BaseWindow* GetWindow(std::string_view name);
  bool IsOpen(std::string_view name) const;
  const std::vector<std::string>& OpenList() const { return openList_; }

 private:
  std::map<std::string, std::unique_ptr<BaseWindow>, std::less<>> allList_;
  std::vector<std::string> openList_;
};

}  // namespace game
