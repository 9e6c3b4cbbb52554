#include "game/ui/MsgTipWindow.h"

#include <algorithm>
#include <iterator>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CoDelegator.h"
#include "game/core/NetFormat.h"
#include "game/core/SoundMgr.h"

namespace game {

namespace {

engine::TweenRunner& Tweens() { return Game::Current().Tweens(); }

engine::WeakNode Control(const engine::Node* root, std::string_view path) {
  return engine::WeakNode(root ? root->Find(path) : nullptr);
}

// The toasts that tell of a purchase refused: they sound the refusal.
constexpr std::string_view kRefusals[] = {"Not much cash", "Not much diamonds"};

bool IsRefusal(std::string_view title) {
  return std::find(std::begin(kRefusals), std::end(kRefusals), title) != std::end(kRefusals);
}

}  // namespace

void MsgTipWindow::ShowTip(std::string_view title, std::initializer_list<std::string_view> args) {
  if (IsRefusal(title)) SoundMgr::Instance().PlaySound(sounds::kRefuse);
  MsgTipWindow& tip = Instance();
  tip.text_ = netfmt::Composite(title, args);
  tip.shown_ = true;
  if (engine::Node* node = tip.txtTitle_.Get()) {
    if (auto* label = node->GetComponent<engine::ui::Text>()) label->SetText(tip.text_);
  }
  if (tip.HasOpen()) {
    // Opening an open window does nothing, so the new text's stay starts here.
    tip.Restart();
    return;
  }
  WindowMgr::Instance().OpenWindow<MsgTipWindow>();
}

std::optional<std::string> MsgTipWindow::LastShown() {
  const MsgTipWindow& tip = Instance();
  if (!tip.shown_) return std::nullopt;
  return tip.text_;
}

void MsgTipWindow::InitCtrl() {
  const engine::Node* root = Root();
  txtTitle_ = Control(root, "Root/imgBG/txtTitle");
  imgBG_ = Control(root, "Root/imgBG");
  btnClose_ = Control(root, "Root/btnClose");
  if (engine::Node* bg = imgBG_.Get()) {
    bgGroup_ = bg->GetComponent<engine::ui::CanvasGroup>();
    if (!bgGroup_) bgGroup_ = bg->AddComponent<engine::ui::CanvasGroup>();
    bgHome_ = engine::ui::RectTransform::Of(bg)->AnchoredPosition();
  }
}

// The stay starts over from the strip at rest, also when the window opens:
// a strip faded out by the last closing must be back before the window
// shows again, and a close still pending from then must not cut this one.
void MsgTipWindow::OnPreOpen() { Restart(); }

void MsgTipWindow::OnOpen() {
  ResetStrip();
  DropClose();
}

void MsgTipWindow::OnClose() {
  // Closed another way (a state switch) while the strip faded.
  DropClose();
  BaseWindow::OnClose();
}

void MsgTipWindow::InitMsg() {
  engine::Node* node = btnClose_.Get();
  auto* button = node ? node->GetComponent<engine::ui::Button>() : nullptr;
  if (button) closeListener_ = button->AddListener([this] { OnCloseClick(); });
}

void MsgTipWindow::ClearMsg() {
  engine::Node* node = btnClose_.Get();
  auto* button = node ? node->GetComponent<engine::ui::Button>() : nullptr;
  if (button && closeListener_) button->RemoveListener(closeListener_);
  closeListener_ = 0;
}

void MsgTipWindow::Update(double dt) {
  if (Closing()) return;
  curTime += static_cast<float>(dt);
  if (curTime < closeTime) return;
  curTime = 0.0f;
  PlayClose();
  coDelay_ = CoDelegator::Instance().Coroutine(CloseLater(), "MsgTipWindow.Close");
}

void MsgTipWindow::OnCloseClick() {
  if (!Closing()) curTime = closeTime;
}

bool MsgTipWindow::Closing() const { return coDelay_ && Game::Current().Routines().IsRunning(coDelay_); }

void MsgTipWindow::Restart() {
  curTime = 0.0f;
  DropClose();
  ResetStrip();
}

void MsgTipWindow::ResetStrip() {
  engine::TweenRunner& tweens = Tweens();
  tweens.Stop(fade_);
  tweens.Stop(rise_);
  fade_ = {};
  rise_ = {};
  engine::Node* bg = imgBG_.Get();
  if (!bg) return;
  engine::ui::RectTransform::Of(bg)->SetAnchoredPosition(bgHome_);
  if (bgGroup_) bgGroup_->SetAlpha(1.0f);
}

// The strip's closing animation, on real time like every window's.
void MsgTipWindow::PlayClose() {
  ResetStrip();
  engine::Node* bg = imgBG_.Get();
  if (!bg) return;
  engine::TweenDef def;
  def.time = engine::TimeBase::Real;
  def.ease = engine::Ease::InQuad;
  if (bgGroup_) fade_ = Tweens().Fade(bgGroup_, 0.0f, kCloseDelay, def);
  auto* rect = engine::ui::RectTransform::Of(bg);
  const glm::vec2 home = bgHome_;
  def.link = bg;
  rise_ = Tweens().Value(0.0f, kCloseRise, kCloseDelay,
                         [rect, home](float y) { rect->SetAnchoredPosition(home + glm::vec2(0.0f, y)); }, def);
}

void MsgTipWindow::DropClose() {
  if (coDelay_) CoDelegator::Instance().StopCoroutineEx(coDelay_);
  coDelay_ = {};
}

engine::Routine MsgTipWindow::CloseLater() {
  co_await engine::WaitSeconds{kCloseDelay};
  coDelay_ = {};
  WindowMgr::Instance().CloseWindow<MsgTipWindow>();
}

}  // namespace game
