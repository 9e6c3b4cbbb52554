#include "game/economy/NewWorldWindow.h"

#include <algorithm>
#include <cctype>

#include "engine/res/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/NetFormat.h"
#include "game/core/Util.h"
#include "game/economy/EconomyActions.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/WorldInfo.h"

namespace game {

namespace {

void SetShown(engine::Node* node, bool shown) {
  if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

}  // namespace

NewWorldPoint::NewWorldPoint(engine::Node* point)
    : point_(point), imgYes_(point ? point->Find("yes") : nullptr) {}

void NewWorldPoint::SetData(bool complete) {
  SetShown(point_.Get(), true);
  SetShown(imgYes_.Get(), complete);
}

void NewWorldPoint::Hide() { SetShown(point_.Get(), false); }

void NewWorldWindow::InitCtrl() {
  engine::Node* root = Root();
  if (!root) return;
  descText_ = Util::GetChildControl<engine::ui::Text>(root, txtDesc);
  unActive_ = engine::WeakNode(root->Find(imgUnActive));
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnEnter)) b->AddListener([this] { OnEnterClick(); });
  // The template's own point is the first one; the others are copies of it
  // under the same parent, made as a world needs them.
  engine::Node* first = root->Find(pointTemplate);
  if (!first) return;
  pointParent_ = engine::WeakNode(first->Parent());
  pointList_.emplace_back(first);
  if (auto from = LocalAssetMgr::Instance().Load_UI(kWindowName)) {
    // The window's root node carries the path from "Root" down.
    if (const engine::TemplateNode* node = from->FindNode(pointTemplate)) {
      pointCopy_ = std::make_shared<const engine::Template>(node->name, *node);
    }
  }
}

void NewWorldWindow::InitMsg() {
  subscriptions_.Add(SendType::RefreshNewWorld, BroadcastCallBack::Of(this, &NewWorldWindow::OnRefreshNewWorld));
}

void NewWorldWindow::OnRefreshNewWorld(const MsgArgs& /*args*/) { RefreshPoint(); }

void NewWorldWindow::AddPoint() {
  engine::Node* parent = pointParent_.Get();
  engine::Node* copy = parent && pointCopy_ ? pointCopy_->Instantiate(*parent) : nullptr;
  pointList_.emplace_back(copy);
}

std::string NewWorldWindow::NextWorldName() {
  const FactoryMgr& factories = FactoryMgr::Instance();
  const WorldInfo* next = factories.GetWorldInfoFormID(factories.CurWorldID() + 1);
  std::string name = next && next->refWorld ? next->refWorld->WorldName : std::string();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name;
}

void NewWorldWindow::RefreshPoint() {
  const FactoryMgr& factories = FactoryMgr::Instance();
  pointCount_ = std::max(0, factories.GetPointCount());
  completeCount_ = 0;
  // Without a template there is nothing to copy: the counts still hold.
  const bool drawn = !pointList_.empty();
  while (drawn && static_cast<std::int32_t>(pointList_.size()) < pointCount_) AddPoint();
  for (std::int32_t i = 0; i < pointCount_; ++i) {
    const bool complete = factories.IsFactoryInfoComplete(i);
    if (complete) ++completeCount_;
    if (drawn) pointList_[static_cast<std::size_t>(i)].SetData(complete);
  }
  for (std::size_t i = static_cast<std::size_t>(pointCount_); i < pointList_.size(); ++i) pointList_[i].Hide();
  canEnter_ = completeCount_ >= pointCount_;
  desc_ = netfmt::Composite(kDescFormat, {std::to_string(pointCount_), NextWorldName()});
  if (descText_) descText_->SetText(desc_);
  SetShown(unActive_.Get(), !canEnter_);
}

bool NewWorldWindow::OnEnterClick() {
  if (!HasOpen() || !canEnter_) return false;
  // Leaving the portal closes this window too; closed here as well for a
  // portal that was shown without the scene.
  if (!EconomyActions::OnEnterNextWorldClick()) return false;
  WindowMgr::Instance().CloseWindow<NewWorldWindow>();
  return true;
}

}  // namespace game
