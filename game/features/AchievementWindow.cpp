#include "game/features/AchievementWindow.h"

#include "engine/res/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/Util.h"
#include "game/data/RefRecords.h"
#include "game/features/AchievementActions.h"
#include "game/features/AchievementData.h"
#include "game/features/AchievementMgr.h"

namespace game {

namespace {

void SetShown(engine::Node* node, bool shown) {
  if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

}  // namespace

AchievementView::AchievementView(engine::Node* item)
    : item_(item),
      done_(item ? item->Find(imgDone) : nullptr),
      collect_(item ? item->Find(btnCollect) : nullptr),
      lock_(item ? item->Find(imgLock) : nullptr),
      descText_(Util::GetChildControl<engine::ui::Text>(item, txtDesc)),
      rewardText_(Util::GetChildControl<engine::ui::Text>(item, txtReward)),
      fillText_(Util::GetChildControl<engine::ui::Text>(item, txtFill)),
      fillImage_(Util::GetChildControl<engine::ui::Image>(item, imgFill)) {}

void AchievementView::SetData(AchievementData* bound) {
  data = bound;
  if (!data) return;
  const std::int32_t index = data->refAchievement->Index;
  if (index != boundIndex) {
    boundIndex = index;
    desc = AchievementActions::DescText(*data);
    reward = AchievementActions::RewardText(*data);
    if (descText_) descText_->SetText(desc);
    if (rewardText_) rewardText_->SetText(reward);
    // The driver and the tests find a row by its achievement.
    if (engine::Node* item = item_.Get()) item->SetName("Ach" + std::to_string(index));
  }
  fillText = AchievementActions::FillText(*data);
  fill = AchievementActions::Fill(*data);
  doneShown = AchievementActions::ShowCompleted(*data);
  collectShown = AchievementActions::ShowCollect(*data);
  coverShown = AchievementActions::ShowCover(*data);
  if (fillText_) fillText_->SetText(fillText);
  if (fillImage_) fillImage_->SetFillAmount(fill);
  SetShown(done_.Get(), doneShown);
  SetShown(collect_.Get(), collectShown);
  SetShown(lock_.Get(), coverShown);
}

void AchievementWindow::InitCtrl() {
  engine::Node* root = Root();
  if (!root) return;
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnClose)) b->AddListener([this] { CloseWindow(); });
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnOk)) b->AddListener([this] { OnOkClick(); });
  panel_ = engine::WeakNode(root->Find(panelPath));
  panelText_ = Util::GetChildControl<engine::ui::Text>(root, txtPanel);
  list_ = Util::GetChildControl<engine::ui::ScrollList>(root, listPath);
  rowTemplate_ = LocalAssetMgr::Instance().Load_UIPrefab(kRowTemplate);
  if (!list_ || !rowTemplate_) return;  // the loader has logged a missing row
  list_->SetFactory([this](engine::Node* content) { return MakeRow(content); });
  list_->SetProvider([this](engine::Node* item, int index) { FillRow(item, index); });
}

engine::Node* AchievementWindow::MakeRow(engine::Node* content) {
  engine::Node* item = rowTemplate_->Instantiate(*content);
  if (!item) return nullptr;
  auto& row = rows_.emplace_back(std::make_unique<AchievementView>(item));
  if (auto* b = Util::GetChildControl<engine::ui::Button>(item, AchievementView::btnCollect)) {
    b->AddListener([this, view = row.get()] { OnCollectClick(*view); });
  }
  return item;
}

void AchievementWindow::FillRow(engine::Node* item, int index) {
  if (index < 0 || index >= static_cast<int>(dataList_.size())) return;
  for (const auto& row : rows_) {
    if (row->Item() == item) row->SetData(dataList_[static_cast<std::size_t>(index)]);
  }
}

void AchievementWindow::OnPreOpen() {
  RefreshList();
  RefreshPanel();
  scrollToTop_ = true;
}

void AchievementWindow::Update(double /*dt*/) {
  // The list has its size only once the opened window was laid out, a
  // frame after opening: the top is found then.
  if (!scrollToTop_) return;
  scrollToTop_ = false;
  if (list_) list_->SetOffset(0.0f);
}

void AchievementWindow::RefreshList() {
  dataList_ = AchievementMgr::Instance().GetDataList();
  if (list_) list_->SetItemCount(static_cast<int>(dataList_.size()));
}

AchievementView* AchievementWindow::FindRow(std::int32_t index) {
  for (const auto& row : rows_) {
    if (row->boundIndex == index && row->Item() && row->Item()->ActiveSelf()) return row.get();
  }
  return nullptr;
}

bool AchievementWindow::OnCollectClick(AchievementView& row) {
  if (!HasOpen() || !row.data) return false;
  if (!AchievementActions::OnCollectClick(row.data->refAchievement->Index)) return false;
  RefreshPanel();
  RefreshList();
  return true;
}

bool AchievementWindow::OnOkClick() {
  const bool hidden = AchievementActions::OnPanelOkClick();
  RefreshPanel();
  return hidden;
}

void AchievementWindow::RefreshPanel() {
  if (panelText_) panelText_->SetText(AchievementActions::PanelText());
  SetShown(panel_.Get(), AchievementActions::PanelShown());
}

}  // namespace game
