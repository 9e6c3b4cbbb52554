#pragma once
// The window stack: every screen is a window addressed by its class name,
// made the first time it is needed and kept, opened and closed on demand, and
// closed by group when the game state changes. This holds the bookkeeping the
// state switch and the headless driver rely on (which windows exist, which are
// open and in what order) and, for a window with a template ("ui/Win_" +
// name), its instance on its interface layer: shown while open, animated in
// and out on real time, with a mask behind it when its settings ask.
//
// A window whose template is missing stays bookkeeping only: it opens and
// closes (its hooks run at once) with nothing on screen.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/TweenRunner.h"
#include "engine/anim/WeakNode.h"
#include "engine/scene/Node.h"
#include "game/core/Singleton.h"
#include "game/ui/WindowInfo.h"

namespace engine::ui {
class CanvasGroup;
}

namespace game {

// A darkening quad from "ui/Prefab/WindowMask", lent to one modal window at
// a time and kept for the next one.
class MaskItemView {
 public:
  explicit MaskItemView(engine::Node* item) : item_(item) {}

  // Directly behind `win`: same parent, the sibling just before it.
  void SetData(engine::Node& win);
  void ClearData();
  UIMaskState State() const { return state_; }
  engine::Node* ItemGO() const { return item_.Get(); }

 private:
  engine::WeakNode item_;
  UIMaskState state_ = UIMaskState::None;
};

class BaseWindow {
 public:
  // `group` stands until a template's settings replace it.
  explicit BaseWindow(std::string name, int group = 0) : name_(std::move(name)) { info_.group = group; }
  virtual ~BaseWindow();
  BaseWindow(const BaseWindow&) = delete;
  BaseWindow& operator=(const BaseWindow&) = delete;

  const std::string& Name() const { return name_; }
  int Group() const { return info_.group; }
  bool HasOpen() const { return hasOpen_; }
  const WindowSettings& Info() const { return info_; }
  // The instance "Win_" + name, or nullptr for a window without a template.
  engine::Node* Root() const { return root_.Get(); }
  MaskItemView* Mask() const { return mask_; }
  bool Animating() const;

  // Hook order: on creation InitCtrl; of one opening OnPreOpen, InitMsg,
  // shown, the animation, OnOpen; of one closing ClearMsg, OnPreClose, the
  // animation, OnClose (hidden, mask freed). A window that overrides
  // OnClose calls this one.
  virtual void InitCtrl() {}
  virtual void OnPreOpen() {}
  virtual void OnOpen() {}
  virtual void OnPreClose() {}
  virtual void OnClose();
  virtual void InitMsg() {}
  virtual void ClearMsg() {}
  // Closing by the window itself (its close button, a tap beside it, a
  // group replacement) goes through here, so a window can add to it.
  virtual void CloseWindow();
  // Once per frame while open, `dt` the frame's seconds.
  virtual void Update(double /*dt*/) {}
  // A player's option changed while the window was open (the notation of
  // the amounts, say): it re-writes what shows one, just before its Update.
  virtual void OnSettingsChange() {}
  // Escape on the keyboard, when this is the window opened last that takes
  // it: what its close button does. A window whose close button does more
  // than close (it pays out, say) does that here too.
  virtual void OnEscape() { CloseWindow(); }
  // Whether Escape closes it: the main screen's own windows and the toasts
  // stay.
  virtual bool TakesEscape() const { return true; }

  void DoOpen();
  void DoClose(bool needPlay = true);

 private:
  friend class WindowMgr;
  // Takes the instance made from the template: the tap-beside catcher, the
  // controls, a transparency control for the whole window.
  void Attach(engine::Node& root, const WindowSettings& info);
  void AddClose();
  void ResetWindow();
  OpenAnimType StartAnim(OpenAnimType authored);
  void PlayOpenAnim();
  void PlayCloseAnim();
  void StopAnim();
  void ReleaseMask();
  // The tracked tween of an animation; its end calls `done`.
  engine::TweenDef AnimDef(void (BaseWindow::*done)());
  void OpenFinished();
  void CloseFinished();

  std::string name_;
  WindowSettings info_;
  bool hasOpen_ = false;
  engine::WeakNode root_;
  engine::WeakNode emptyClose_;
  engine::ui::CanvasGroup* canvasGroup_ = nullptr;  // on root_, lives with it
  engine::TweenId tweener_;
  MaskItemView* mask_ = nullptr;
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

  WindowMgr();
  ~WindowMgr() override;
  WindowMgr(const WindowMgr&) = delete;
  WindowMgr& operator=(const WindowMgr&) = delete;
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
  // Escape: the window opened last that takes it closes as its close button
  // closes it. False when no open window takes it.
  bool Escape();
  BaseWindow* GetWindow(std::string_view name);
  bool IsOpen(std::string_view name) const;
  const std::vector<std::string>& OpenList() const { return openList_; }

  // A free mask, or a new one from "ui/Prefab/WindowMask", set behind
  // `win`; nullptr when the template is missing.
  MaskItemView* GetMaskView(engine::Node& win);
  const std::vector<std::unique_ptr<MaskItemView>>& MaskItemViewList() const { return maskItemViewList_; }

  // The per-frame hook of the open windows, in opening order.
  void Update(double dt);

 private:
  [[noreturn]] static void WindowClassClash(std::string_view name);
  void InstantiateWin(BaseWindow& window);

  std::map<std::string, Factory, std::less<>> registry_;
  std::map<std::string, std::unique_ptr<BaseWindow>, std::less<>> allList_;
  std::vector<std::string> openList_;
  std::vector<std::unique_ptr<MaskItemView>> maskItemViewList_;
  // The open windows themselves, in openList_'s order, for the frame hook
  // (no name lookups per frame), and the copy that hook walks.
  std::vector<BaseWindow*> openWindows_;
  std::vector<BaseWindow*> updateList_;
  // The options' revision the open windows last heard of.
  std::uint64_t settingsRevision_ = 0;
  // Runs Update from the scene's frame walk.
  engine::Component* ticker_ = nullptr;
  engine::WeakNode tickerHost_;
};

// The base of a window that is reached from anywhere by its class:
// T::Instance() is the current game's one T, made hidden on first use.
// T declares kWindowName.
template <class T>
class BaseWindowWrapper : public BaseWindow {
 public:
  static T& Instance() { return WindowMgr::Instance().GetWindow<T>(); }

 protected:
  explicit BaseWindowWrapper(int group = 0) : BaseWindow(T::kWindowName, group) {}
};

}  // namespace game
