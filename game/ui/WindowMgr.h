#pragma once
// The window stack: every screen is a window addressed by its class name,
// made the first time it is needed and kept, opened and closed on demand, and
// closed by group when the game state changes. This holds the bookkeeping the
// state switch and the headless driver rely on (which windows exist, which are
// open and in what order); the interface templates behind each window plug in
// beneath it.
#include <functional>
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
  // Closing by the window itself (its close button, a tap beside it, a
  // group replacement) goes through here, so a window can add to it.
  virtual void CloseWindow();

  void DoOpen();
  void DoClose();

 private:
  std::string name_;
  int group_;
  bool hasOpen_ = false;
};

// Window classes declare `static constexpr const char* kWindowName` (their
// class name). One name is one window object for the whole run, whether it
// is first asked for by name or by class: the registry tells the by-name
// calls which class a name stands for. A typed call registers its class;
// code that opens windows by name registers the classes first. A name with
// no class registered gets a plain BaseWindow (bookkeeping only).
class WindowMgr : public Singleton<WindowMgr> {
 public:
  using Factory = std::function<std::unique_ptr<BaseWindow>()>;

  void Init() {}
  void Clear();

  // False (the first class stays) when the name is already registered.
  bool RegisterWindow(std::string name, Factory make);
  template <class T>
  bool RegisterWindow() {
    if (IsRegistered(T::kWindowName)) return false;
    return RegisterWindow(T::kWindowName, [] { return std::unique_ptr<BaseWindow>(std::make_unique<T>()); });
  }
  bool IsRegistered(std::string_view name) const { return registry_.find(name) != registry_.end(); }

  template <class T>
  T& GetWindow() {
    RegisterWindow<T>();
    BaseWindow* window = GetWindow(T::kWindowName);
    if (auto* typed = dynamic_cast<T*>(window)) return *typed;
    // Made under this name as another class before T was known: handing out
    // a second object would split the window in two, so stop here.
    WindowClassClash(T::kWindowName);
  }
  template <class T>
  T& OpenWindow() {
    T& window = GetWindow<T>();
    OpenWindow(T::kWindowName);
    return window;
  }
  template <class T>
  void CloseWindow() {
    GetWindow<T>();
    CloseWindow(T::kWindowName);
  }
  template <class T>
  bool IsOpen() const { return IsOpen(T::kWindowName); }

  void OpenWindow(std::string_view name);
  void CloseWindow(std::string_view name);
  // Closes every open window of `group`, in opening order, each through its
  // own CloseWindow().
  void CloseGroupWindow(int group);
  BaseWindow* GetWindow(std::string_view name);
  bool IsOpen(std::string_view name) const;
  const std::vector<std::string>& OpenList() const { return openList_; }

 private:
  [[noreturn]] static void WindowClassClash(std::string_view name);

  std::map<std::string, Factory, std::less<>> registry_;
  std::map<std::string, std::unique_ptr<BaseWindow>, std::less<>> allList_;
  std::vector<std::string> openList_;
};

}  // namespace game
