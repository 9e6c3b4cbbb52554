#include "game/features/MissionWindow.h"

#include "engine/res/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRoot.h"
#include "game/core/Game.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/Util.h"
#include "game/core/MissionType.h"
#include "game/core/SettingsMgr.h"
#include "game/features/MissionActions.h"
#include "game/features/MissionInfo.h"
#include "game/features/MissionMgr.h"

namespace game {

namespace {

void SetShown(engine::Node* node, bool shown) {
  if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

engine::TweenRunner& Tweens() { return Game::Current().Tweens(); }

}  // namespace

MissionView::MissionView(std::int32_t slotIndex, engine::Node* row)
    : slot(slotIndex),
      row_(row),
      item_(row ? row->Find("Item") : nullptr),
      lock_(row ? row->Find(imgLock) : nullptr),
      button_(row ? row->Find(btnCollect) : nullptr),
      descText_(Util::GetChildControl<engine::ui::Text>(row, txtDesc)),
      rewardText_(Util::GetChildControl<engine::ui::Text>(row, txtReward)),
      fillImage_(Util::GetChildControl<engine::ui::Image>(row, imgFill)) {}

void MissionView::Refresh() {
  const MissionInfo* info = MissionMgr::Instance().GetMissionInfo(slot);
  shown = info && info->MissionType() != MissionType::Null;
  SetShown(row_.Get(), shown);
  if (!shown) return;
  desc = MissionActions::DescText(*info);
  reward = MissionActions::RewardText(*info);
  fill = MissionActions::Fill(*info);
  lockShown = MissionActions::ShowLock(*info);
  if (descText_) descText_->SetText(desc);
  if (rewardText_) rewardText_->SetText(reward);
  if (fillImage_) fillImage_->SetFillAmount(fill);
  SetShown(lock_.Get(), lockShown);
}

bool MissionView::OnCollectClick() {
  Vec3 from{};
  if (engine::Node* button = button_.Get()) {
    // The flying diamonds start where the button stands now: lay the window
    // out first, its rows may have moved since the last frame drew them.
    engine::Node* top = button;
    while (top->Parent()) top = top->Parent();
    engine::ui::LayOut(*top);
    const glm::vec3 p = button->Position();
    from = Vec3{p.x, p.y, p.z};
  }
  return MissionActions::OnCollectClick(slot, from);
}

void MissionView::SetSlide(float x) {
  engine::Node* item = item_.Get();
  if (!item) return;
  auto* rect = engine::ui::RectTransform::Of(item);
  rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

MissionWindow::MissionWindow()
    : BaseWindow(kWindowName), rows_{MissionView(0, nullptr), MissionView(1, nullptr), MissionView(2, nullptr)} {}

void MissionWindow::InitCtrl() {
  engine::Node* root = Root();
  if (!root) return;
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnClose)) b->AddListener([this] { CloseWindow(); });
  engine::Node* list = root->Find(listPath);
  const auto row = LocalAssetMgr::Instance().Load_UIPrefab(kRowTemplate);
  if (!list || !row) return;  // the loader has logged a missing row
  // One row per slot, named after it, so a slot keeps its row while its
  // missions come and go.
  for (std::int32_t slot = 0; slot < MissionMgr::maxSelectMission; ++slot) {
    engine::Node* node = row->Instantiate(*list);
    if (!node) continue;
    node->SetName("Mission" + std::to_string(slot));
    rows_[static_cast<std::size_t>(slot)] = MissionView(slot, node);
    if (auto* b = Util::GetChildControl<engine::ui::Button>(node, MissionView::btnCollect)) {
      b->AddListener([this, slot] { Row(slot).OnCollectClick(); });
    }
  }
}

void MissionWindow::InitMsg() {
  subscriptions_.Add(SendType::MissionComplete, BroadcastCallBack::Of(this, &MissionWindow::OnMissionComplete));
  subscriptions_.Add(SendType::MissionValueChange,
                     BroadcastCallBack::Of(this, &MissionWindow::OnMissionValueChange));
}

void MissionWindow::OnClose() {
  // A slide cut short by the closing: the rows rest where they belong and
  // show the slots as they are when the window opens again.
  StopSlides();
  BaseWindow::OnClose();
}

void MissionWindow::RefreshRows() {
  for (MissionView& row : rows_) {
    if (!row.leaving) row.Refresh();
  }
}

void MissionWindow::OnMissionValueChange(const MsgArgs& /*args*/) { RefreshRows(); }

void MissionWindow::OnMissionComplete(const MsgArgs& args) {
  const std::int32_t slot = ArgInt(args, 0);
  if (slot < 0 || slot >= MissionMgr::maxSelectMission) return;
  MissionView& row = Row(slot);
  engine::TweenRunner& tweens = Tweens();
  tweens.Stop(slides_[static_cast<std::size_t>(slot)]);
  // Without a row to move, or with reduced motion, the slot's next mission
  // shows at once.
  if (!row.Row() || SettingsMgr::Instance().ReducedMotion()) {
    RefreshRows();
    return;
  }
  row.leaving = true;
  engine::TweenDef def;
  def.time = engine::TimeBase::Real;
  def.ease = engine::Ease::InQuad;
  def.link = row.Row();
  def.onComplete = [this, slot] { SlideIn(slot); };
  slides_[static_cast<std::size_t>(slot)] =
      tweens.Value(0.0f, kSlideDistance, kSlideSeconds, [this, slot](float x) { Row(slot).SetSlide(x); }, def);
}

void MissionWindow::SlideIn(std::int32_t slot) {
  MissionView& row = Row(slot);
  row.leaving = false;
  // A finished mission may have refilled other slots too.
  RefreshRows();
  row.SetSlide(-kSlideDistance);
  engine::TweenDef def;
  def.time = engine::TimeBase::Real;
  def.link = row.Row();
  slides_[static_cast<std::size_t>(slot)] =
      Tweens().Value(-kSlideDistance, 0.0f, kSlideSeconds, [this, slot](float x) { Row(slot).SetSlide(x); }, def);
}

void MissionWindow::StopSlides() {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (Game::TryCurrent()) Tweens().Stop(slides_[i]);
    slides_[i] = {};
    rows_[i].leaving = false;
    rows_[i].SetSlide(0.0f);
  }
}

}  // namespace game
