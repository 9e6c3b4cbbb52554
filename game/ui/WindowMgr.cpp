#include "game/ui/WindowMgr.h"

#include <algorithm>
#include <cstdlib>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FitInParent.h"
#include "engine/ui/UIRoot.h"
#include "game/core/Game.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/Log.h"
#include "game/core/NetFormat.h"
#include "game/core/SettingsMgr.h"
#include "game/core/SoundMgr.h"
#include "game/core/Util.h"
#include "game/ui/SafeAdapt.h"

namespace game {

namespace {

constexpr const char* kMaskTemplate = "WindowMask";
constexpr const char* kCloseTemplate = "WindowClose";
constexpr const char* kContent = "Root";  // every window template's content
// A window shrunk to fit keeps clear of the currency bar along the top (and
// as much at the bottom, since it shrinks about the middle).
constexpr glm::vec2 kFitMargin{0.0f, 104.0f};

// Runs the open windows' per-frame hook from the scene's frame walk.
// The manager removes it before it goes.
class WindowTicker final : public engine::Component {
 public:
  WindowTicker(const engine::Clock& clock, WindowMgr& windows) : clock_(clock), windows_(windows) {}
  void Update() override { windows_.Update(clock_.DeltaTime()); }

 private:
  const engine::Clock& clock_;
  WindowMgr& windows_;
};

engine::TweenRunner& Tweens() { return Game::Current().Tweens(); }

engine::ui::UILayer LayerOf(const WindowSettings& info) { return static_cast<engine::ui::UILayer>(info.windowType); }

// The windows the player opens and closes sound as they do: those on screen
// (with a template) that Escape would close. The main screen's own windows
// and the toasts come and go with the game and stay quiet.
bool Chimes(const BaseWindow& window) { return window.Root() && window.TakesEscape(); }

}  // namespace

// ---- MaskItemView ----

void MaskItemView::SetData(engine::Node& win) {
  engine::Node* item = item_.Get();
  if (!item || !win.Parent()) return;
  item->SetName("Mask");
  item->SetParent(win.Parent(), false);
  // Last first, so taking the mask out never shifts the window's place.
  item->SetAsLastSibling();
  item->SetSiblingIndex(win.SiblingIndex());
  state_ = UIMaskState::Use;
  item->SetActive(true);
}

void MaskItemView::ClearData() {
  state_ = UIMaskState::None;
  if (engine::Node* item = item_.Get()) item->SetActive(false);
}

// ---- BaseWindow ----

BaseWindow::~BaseWindow() {
  // A completion still pending would call into this object.
  if (Game::TryCurrent()) StopAnim();
}

bool BaseWindow::Animating() const { return Game::TryCurrent() && Tweens().IsActive(tweener_); }

void BaseWindow::Attach(engine::Node& root, const WindowSettings& info) {
  root_ = engine::WeakNode(&root);
  info_ = info;
  AddClose();
  InitCtrl();
  canvasGroup_ = root.GetComponent<engine::ui::CanvasGroup>();
  if (!canvasGroup_) canvasGroup_ = root.AddComponent<engine::ui::CanvasGroup>();
}

void BaseWindow::AddClose() {
  engine::Node* root = Root();
  if (!root || !info_.closeOnEmpty || emptyClose_) return;
  auto from = LocalAssetMgr::Instance().Load_UIPrefab(kCloseTemplate);
  if (!from) return;
  engine::Node* catcher = from->Instantiate(*root);
  catcher->SetName("EmptyClose");
  catcher->SetAsFirstSibling();  // behind all the content
  auto* button = catcher->GetComponent<engine::ui::Button>();
  if (!button) button = catcher->AddComponent<engine::ui::Button>();
  button->AddListener([this] { CloseWindow(); });
  emptyClose_ = engine::WeakNode(catcher);
}

void BaseWindow::CloseWindow() { WindowMgr::Instance().CloseWindow(name_); }

void BaseWindow::DoOpen() {
  if (hasOpen_) return;
  hasOpen_ = true;
  ResetWindow();
  OnPreOpen();
  InitMsg();
  if (engine::Node* root = Root()) root->SetActive(true);
  PlayOpenAnim();
  if (info_.mask && Root()) {
    ReleaseMask();
    mask_ = WindowMgr::Instance().GetMaskView(*Root());
  }
}

void BaseWindow::DoClose(bool needPlay) {
  if (!hasOpen_) return;
  hasOpen_ = false;
  ClearMsg();
  OnPreClose();
  if (needPlay) {
    PlayCloseAnim();
  } else {
    StopAnim();
    OnClose();
  }
}

void BaseWindow::OnClose() {
  ReleaseMask();
  if (engine::Node* root = Root()) root->SetActive(false);
}

void BaseWindow::ReleaseMask() {
  if (mask_) mask_->ClearData();
  mask_ = nullptr;
}

void BaseWindow::ResetWindow() {
  StopAnim();
  engine::Node* root = Root();
  if (!root) return;
  root->SetLocalPosition(info_.openPos);
  root->SetLocalScale(glm::vec3(1.0f));
  if (canvasGroup_) canvasGroup_->SetAlpha(1.0f);
}

void BaseWindow::StopAnim() {
  engine::TweenRunner& tweens = Tweens();
  if (engine::Node* root = Root()) {
    tweens.StopAll(root);
    if (canvasGroup_) tweens.StopAll(canvasGroup_);
  }
  tweener_ = {};
}

engine::TweenDef BaseWindow::AnimDef(void (BaseWindow::*done)()) {
  engine::TweenDef def;
  def.time = engine::TimeBase::Real;
  if (done) def.onComplete = [this, done] { (this->*done)(); };
  return def;
}

void BaseWindow::OpenFinished() {
  tweener_ = {};
  OnOpen();
}

void BaseWindow::CloseFinished() {
  tweener_ = {};
  OnClose();
}

// Stops what still plays and says which animation to play now: none without
// a template or with reduced motion (the window is there, or gone, at once),
// and none (with the log) for a custom one, which is not built.
OpenAnimType BaseWindow::StartAnim(OpenAnimType authored) {
  StopAnim();
  if (!Root() || SettingsMgr::Instance().ReducedMotion()) return OpenAnimType::None;
  if (authored != OpenAnimType::Custom) return authored;
  Log::Error("未实现");
  return OpenAnimType::None;
}

void BaseWindow::PlayOpenAnim() {
  const OpenAnimType type = StartAnim(info_.openAnimType);
  engine::Node* root = Root();
  engine::TweenRunner& tweens = Tweens();
  const double time = info_.animTime;
  switch (type) {
    case OpenAnimType::None:
    case OpenAnimType::Custom: OnOpen(); return;
    case OpenAnimType::Position:
      root->SetLocalPosition(info_.defaultPos);
      tweener_ = tweens.MoveLocal(root, info_.openPos, time, AnimDef(&BaseWindow::OpenFinished));
      return;
    case OpenAnimType::Scale:
      root->SetLocalScale(glm::vec3(0.0f));
      tweener_ = tweens.Scale(root, glm::vec3(1.0f), time, AnimDef(&BaseWindow::OpenFinished));
      return;
    case OpenAnimType::Alpha:
      canvasGroup_->SetAlpha(0.0f);
      tweener_ = tweens.Fade(canvasGroup_, 1.0f, time, AnimDef(&BaseWindow::OpenFinished));
      return;
    case OpenAnimType::ScaleAndAlpha:
      canvasGroup_->SetAlpha(0.0f);
      root->SetLocalScale(glm::vec3(0.0f));
      tweens.Fade(canvasGroup_, 1.0f, time, AnimDef(nullptr));
      tweener_ = tweens.Scale(root, glm::vec3(1.0f), time, AnimDef(&BaseWindow::OpenFinished));
      return;
  }
}

void BaseWindow::PlayCloseAnim() {
  const OpenAnimType type = StartAnim(info_.closeAnimType);
  engine::Node* root = Root();
  engine::TweenRunner& tweens = Tweens();
  const double time = info_.animTime;
  switch (type) {
    case OpenAnimType::None:
    case OpenAnimType::Custom: OnClose(); return;
    case OpenAnimType::Position:
      root->SetLocalPosition(info_.openPos);
      tweener_ = tweens.MoveLocal(root, info_.defaultPos, time, AnimDef(&BaseWindow::CloseFinished));
      return;
    case OpenAnimType::Scale:
      tweener_ = tweens.Scale(root, glm::vec3(0.0f), time, AnimDef(&BaseWindow::CloseFinished));
      return;
    case OpenAnimType::Alpha:
      tweener_ = tweens.Fade(canvasGroup_, 0.0f, time, AnimDef(&BaseWindow::CloseFinished));
      return;
    case OpenAnimType::ScaleAndAlpha:
      tweens.Fade(canvasGroup_, 0.0f, time, AnimDef(nullptr));
      tweener_ = tweens.Scale(root, glm::vec3(0.0f), time, AnimDef(&BaseWindow::CloseFinished));
      return;
  }
}

// ---- WindowMgr ----

WindowMgr::WindowMgr() {
  Game& game = Game::Current();
  WindowInfo::Register(LocalAssetMgr::Instance());
  SafeAdapt::Register(LocalAssetMgr::Instance());
  // On the interface root, which lasts the whole run: no node of its own to
  // walk every frame.
  engine::Node* host = game.Ui().GetNode();
  ticker_ = host->AddComponent<WindowTicker>(game.Clock(), *this);
  tickerHost_ = engine::WeakNode(host);
}

WindowMgr::~WindowMgr() {
  if (engine::Node* host = tickerHost_.Get()) host->DestroyComponent(ticker_);
}

bool WindowMgr::RegisterWindow(std::string name, Factory make) {
  return registry_.emplace(std::move(name), std::move(make)).second;
}

void WindowMgr::WindowClassClash(std::string_view name) {
  Log::Error("window " + std::string(name) + " was made before its class was registered");
  std::abort();
}

void WindowMgr::Clear() {
  allList_.clear();
  openList_.clear();
  openWindows_.clear();
}

BaseWindow* WindowMgr::GetWindow(std::string_view name) {
  auto it = allList_.find(name);
  if (it == allList_.end()) {
    auto made = registry_.find(name);
    std::unique_ptr<BaseWindow> window =
        made != registry_.end() ? made->second() : std::make_unique<BaseWindow>(std::string(name));
    it = allList_.emplace(std::string(name), std::move(window)).first;
    InstantiateWin(*it->second);
  }
  return it->second.get();
}

void WindowMgr::InstantiateWin(BaseWindow& window) {
  const std::string& name = window.Name();
  auto from = LocalAssetMgr::Instance().Load_UI(name);
  if (!from) {
    Log::Error(netfmt::Composite("无法获得窗口{0}资源！", {name}));
    return;
  }
  std::unique_ptr<engine::Node> instance = from->Instantiate();
  const auto* info = instance->GetComponent<WindowInfo>();
  if (!info) {
    Log::Error("预制上没有挂对应的脚本:" + name);
    return;
  }
  const WindowSettings settings = *info;
  // An interface drawn larger than the screen has room for shrinks a
  // window's panel back to fit the screen.
  if (engine::Node* content = instance->Find(kContent)) {
    Util::AddMissingComponent<engine::ui::FitInParent>(content)->SetMargin(kFitMargin);
  }
  instance->SetName("Win_" + name);
  instance->SetActive(false);
  engine::Node* root = Game::Current().Ui().SortWindow(std::move(instance), LayerOf(settings));
  if (!root) return;
  window.Attach(*root, settings);
}

void WindowMgr::OpenWindow(std::string_view name) {
  BaseWindow* window = GetWindow(name);
  if (!window) {
    Log::Error("open window fail window is null " + std::string(name));
    return;
  }
  if (window->HasOpen()) return;
  if (window->Group() != 0) CloseGroupWindow(window->Group());
  openList_.emplace_back(name);
  openWindows_.push_back(window);
  if (engine::Node* root = window->Root()) Game::Current().Ui().SortWindow(*root, LayerOf(window->Info()));
  window->DoOpen();
  if (Chimes(*window)) SoundMgr::Instance().PlaySound(sounds::kWindowOpen);
}

void WindowMgr::CloseWindow(std::string_view name) {
  BaseWindow* window = GetWindow(name);
  if (!window) {
    Log::Error("open window fail window is null " + std::string(name));
    return;
  }
  if (!window->HasOpen()) return;
  auto it = std::find(openList_.begin(), openList_.end(), name);
  if (it != openList_.end()) openList_.erase(it);
  std::erase(openWindows_, window);
  window->DoClose(true);
  if (Chimes(*window)) SoundMgr::Instance().PlaySound(sounds::kWindowClose);
}

void WindowMgr::CloseGroupWindow(int group) {
  const std::vector<std::string> open = openList_;  // closing edits the list
  for (const std::string& name : open) {
    BaseWindow* window = GetWindow(name);
    if (window && window->Group() == group) window->CloseWindow();
  }
}

bool WindowMgr::Escape() {
  for (auto it = openList_.rbegin(); it != openList_.rend(); ++it) {
    BaseWindow* window = GetWindow(*it);
    if (!window || !window->TakesEscape()) continue;
    window->OnEscape();
    return true;
  }
  return false;
}

bool WindowMgr::IsOpen(std::string_view name) const {
  return std::find(openList_.begin(), openList_.end(), name) != openList_.end();
}

MaskItemView* WindowMgr::GetMaskView(engine::Node& win) {
  MaskItemView* view = nullptr;
  for (const auto& mask : maskItemViewList_) {
    if (mask->State() == UIMaskState::None && mask->ItemGO()) {
      view = mask.get();
      break;
    }
  }
  if (!view) {
    auto from = LocalAssetMgr::Instance().Load_UIPrefab(kMaskTemplate);
    if (!from || !win.Parent()) return nullptr;
    maskItemViewList_.push_back(std::make_unique<MaskItemView>(from->Instantiate(*win.Parent())));
    view = maskItemViewList_.back().get();
  }
  view->SetData(win);
  return view;
}

void WindowMgr::Update(double dt) {
  // A hook may open or close windows: walk a copy, kept between frames so
  // the walk allocates nothing once it has seen the longest list.
  updateList_ = openWindows_;
  // Looked up, not made: a game that never started has no options to follow.
  const SettingsMgr* settings = Game::Current().Find<SettingsMgr>();
  const std::uint64_t revision = settings ? settings->Revision() : 0;
  const bool settingsChanged = revision != settingsRevision_;
  settingsRevision_ = revision;
  for (BaseWindow* window : updateList_) {
    if (!window->HasOpen()) continue;
    if (settingsChanged) window->OnSettingsChange();
    window->Update(dt);
  }
}

}  // namespace game
