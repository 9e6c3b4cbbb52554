/*
 * Turns the game's upgrades into two lists of rows, redraws them as things change, and passes
 * clicks on a row to UpgradeActions. OnPreOpen fills each list: an UpgradeView takes its values
 * from an UpgradeInfo, stores them as fields, then writes the fields into its widgets. Rows and
 * drawn items are separate vectors matched by place, so InitCtrl has to find the first item and
 * the row copy before Fill can draw more. Between InitMsg and ClearMsg, messages refresh the rows
 * already bound, while payback changes only mark a pacer that Update asks.
 */
#include "game/features/UpgradeWindow.h"

#include <algorithm>
#include <string>

#include "engine/res/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/NetFormat.h"
#include "game/core/SettingsMgr.h"
#include "game/core/Util.h"
#include "game/features/UpgradeActions.h"
#include "game/features/UpgradeInfo.h"
#include "game/features/UpgradeMgr.h"

namespace game {

namespace {

// A null node is skipped, so a row that lacks one child still draws the rest. SetActive is called
// only on a real change.
void SetShown(engine::Node* node, bool shown) {
  if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

// A null item is allowed and leaves every widget empty. The control pointers are plain pointers,
// so DrawNames and Draw check item_ before they use them.
void UpgradeView::Bind(engine::Node* item) {
  item_ = engine::WeakNode(item);
  iconImage_ = Util::GetChildControl<engine::ui::Image>(item, imgIcon);
  nameText_ = Util::GetChildControl<engine::ui::Text>(item, txtName);
  descText_ = Util::GetChildControl<engine::ui::Text>(item, txtDesc);
  lvText_ = Util::GetChildControl<engine::ui::Text>(item, txtLv);
  fillImage_ = Util::GetChildControl<engine::ui::Image>(item, imgFill);
  fillText_ = Util::GetChildControl<engine::ui::Text>(item, txtFill);
  costText_ = Util::GetChildControl<engine::ui::Text>(item, txtCost);
  adLevelText_ = Util::GetChildControl<engine::ui::Text>(item, txtAD);
  max_ = engine::WeakNode(item ? item->Find(imgMax) : nullptr);
  buy_ = engine::WeakNode(item ? item->Find(btnBuy) : nullptr);
  unActive_ = engine::WeakNode(item ? item->Find(imgUnActive) : nullptr);
  ad_ = engine::WeakNode(item ? item->Find(btnAD) : nullptr);
  lock_ = engine::WeakNode(item ? item->Find(imgLock) : nullptr);
  paybackText_ = Util::GetChildControl<engine::ui::Text>(item, txtPayback);
  paybackBest_ = engine::WeakNode(item ? item->Find(imgBest) : nullptr);
  // New widgets carry the template's texts, whatever this row showed.
  boundIndex = -1;
}

// A null upgrade empties `info` and draws nothing; Refresh and both click handlers then return
// early.
void UpgradeView::SetData(UpgradeInfo* upgrade) {
  info = upgrade;
  if (!info) return;
  const RefUpgrade& row = *info->refUpgrade;
  if (boundIndex != row.Index) {
    boundIndex = row.Index;
    name = row.Name;
    icon = row.Icon;
    // Filled in only when the row changes upgrade or is bound again; Refresh leaves the
    // description alone.
    desc = netfmt::Composite(row.Desc, {info->GetProfitStr(1)});
    // The last upgrade's line is not this one's.
    paybackText.clear();
    paybackBest = false;
    DrawNames();
  }
  Refresh();
}

// Works out every field first and draws last. The payback fields are not touched here, so whoever
// sets them must call Refresh to get them drawn. The click handlers later judge by the values
// stored here.
void UpgradeView::Refresh() {
  if (!info) return;
  const std::int32_t lv = info->Lv();
  levelText = netfmt::Composite("LV {0}", {std::to_string(lv)});
  fill = info->GetLvProgress();
  fillText = lv == 0 ? std::string() : info->GetProfitStr(0);
  // Full progress swaps the buy button for the max mark: a fill of 0.5 shows the button, 1.0 shows
  // the mark.
  maxShown = fill >= 1.0f;
  buyShown = !maxShown;
  buyText = UpgradeActions::CostText(*info);
  canUpgrade = info->CanUpgrade();
  buyInactive = !canUpgrade;
  lockShown = !info->IsUnLock();
  // Only Common rows offer free levels. A count of 3 gives "level+3" with the button shown; a
  // count of 0 hides the button, so its text is not seen.
  if (info->refUpgrade->UpgradeType == UpgradeType::Common) {
    const std::int32_t count = info->CanFreeUpgradeCount();
    adShown = count > 0;
    adText = netfmt::Composite("level+{0}", {std::to_string(count)});
  } else {
    adShown = false;
  }
  Draw();
}

void UpgradeView::DrawNames() {
  if (!item_.Get()) return;
  SetText(nameText_, name);
  SetText(descText_, desc);
  if (iconImage_) Util::SetSprite(iconImage_, icon, "UI", false);
}

// A row without an item stops here and keeps only its fields.
void UpgradeView::Draw() {
  if (!item_.Get()) return;
  // Fill hides items it has no upgrade for; this brings one back when the list grows again.
  SetShown(item_.Get(), true);
  SetText(lvText_, levelText);
  if (fillImage_) fillImage_->SetFillAmount(fill);
  SetText(fillText_, fillText);
  SetShown(max_.Get(), maxShown);
  SetShown(buy_.Get(), buyShown);
  SetText(costText_, buyText);
  SetShown(unActive_.Get(), buyInactive);
  SetShown(ad_.Get(), adShown);
  SetText(adLevelText_, adText);
  SetShown(lock_.Get(), lockShown);
  // A row at its maximum has no buy button, so its payback line goes too, even if the text is
  // still set.
  const bool payback = buyShown && !paybackText.empty();
  SetText(paybackText_, paybackText);
  SetShown(paybackText_ ? paybackText_->GetNode() : nullptr, payback);
  SetShown(paybackBest_.Get(), payback && paybackBest);
}

bool UpgradeView::OnBuyClick() {
  if (!info || !buyShown || !canUpgrade) return false;
  return UpgradeActions::Buy(*info);
}

// Epic rows always have adShown false after a refresh, so they refuse here.
bool UpgradeView::OnADClick() {
  if (!info || !adShown) return false;
  return UpgradeActions::FreeUpgrade(*info);
}

void UpgradeWindow::InitCtrl() {
  engine::Node* root = Root();
  if (!root) return;
  // The window and its buttons live as long as the game: wired once.
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, btnClose)) b->AddListener([this] { OnCloseClick(); });
  InitList(UpgradeType::Common, commonList, commonItem, btnCommon);
  InitList(UpgradeType::Epic, epicList, epicItem, btnEpic);
}

// Uses the root without a check, so it may be called only after InitCtrl has found one. The three
// names are paths from that root.
void UpgradeWindow::InitList(UpgradeType type, std::string_view list, std::string_view item, std::string_view tab) {
  engine::Node* root = Root();
  ListCtrl& ctrl = Ctrl(type);
  ctrl.view = engine::WeakNode(root->Find(list));
  ctrl.tab = engine::WeakNode(root->Find(tab));
  if (auto* b = Util::GetChildControl<engine::ui::Button>(root, tab)) b->AddListener([this, type] { OnTitleClick(type); });
  engine::Node* first = root->Find(item);
  // Without a first item the list stays undrawn: Fill then makes no copies and its rows hold data
  // only.
  if (!first) return;
  ctrl.content = engine::WeakNode(first->Parent());
  if (auto from = LocalAssetMgr::Instance().Load_UI(kWindowName)) {
    // The window's root node carries the path from "Root" down.
    if (const engine::TemplateNode* node = from->FindNode(item)) {
      ctrl.rowCopy = std::make_shared<const engine::Template>(node->name, *node);
    }
  }
  WireItem(type, first);
}

// Returns null when the content node or the row copy is lacking, which is what ends the loop in
// Fill.
engine::Node* UpgradeWindow::AddItem(UpgradeType type) {
  ListCtrl& ctrl = Ctrl(type);
  engine::Node* parent = ctrl.content.Get();
  engine::Node* item = parent && ctrl.rowCopy ? ctrl.rowCopy->Instantiate(*parent) : nullptr;
  if (item) WireItem(type, item);
  return item;
}

void UpgradeWindow::WireItem(UpgradeType type, engine::Node* item) {
  ListCtrl& ctrl = Ctrl(type);
  // Read before the item is added, so it is the new item's own place: with two items present, the
  // third gets place 2.
  const std::size_t at = ctrl.items.size();
  ctrl.items.emplace_back(item);
  // By place in the list: the row object behind a place may be remade when
  // the list is filled again, the place stays.
  auto row = [this, type, at]() -> UpgradeView* {
    std::vector<UpgradeView>& rows = Rows(type);
    // Looked up at the moment of the click. With five items and three rows, a click from place 4
    // finds no row and does nothing.
    return at < rows.size() ? &rows[at] : nullptr;
  };
  if (auto* b = Util::GetChildControl<engine::ui::Button>(item, UpgradeView::btnBuy)) {
    b->AddListener([row] {
      if (UpgradeView* r = row()) r->OnBuyClick();
    });
  }
  if (auto* b = Util::GetChildControl<engine::ui::Button>(item, UpgradeView::btnAD)) {
    b->AddListener([row] {
      if (UpgradeView* r = row()) r->OnADClick();
    });
  }
}

// The payback pass comes last because it matches purchases to the boundIndex that Fill sets.
void UpgradeWindow::OnPreOpen() {
  Fill(UpgradeType::Common);
  Fill(UpgradeType::Epic);
  ShowList();
  RefreshPayback();
}

void UpgradeWindow::Fill(UpgradeType type) {
  const std::vector<UpgradeInfo*> list = UpgradeMgr::Instance().GetTypeList(type);
  std::vector<UpgradeView>& rows = Rows(type);
  ListCtrl& ctrl = Ctrl(type);
  // The template's own row is the first; copies of it follow as needed.
  const bool drawn = !ctrl.items.empty();
  // The condition does the work: with one item and seven upgrades it adds six. A failed AddItem
  // ends it, and the rows left over go without widgets.
  while (drawn && ctrl.items.size() < list.size() && AddItem(type)) {
  }
  // Rows that remain keep their widgets and texts. Growing may move the rows in memory, so a
  // pointer from FindRow must not be kept across a fill.
  rows.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    engine::Node* item = i < ctrl.items.size() ? ctrl.items[i].Get() : nullptr;
    // Must come before SetData: Bind resets boundIndex, which makes SetData write the name, icon
    // and description into the new widgets.
    if (rows[i].Item() != item) rows[i].Bind(item);
    rows[i].SetData(list[i]);
  }
  // With seven items and four upgrades, places 4 to 6 are hidden and kept for a later fill.
  for (std::size_t i = list.size(); i < ctrl.items.size(); ++i) SetShown(ctrl.items[i].Get(), false);
}

void UpgradeWindow::RefreshList(UpgradeType type) {
  for (UpgradeView& row : Rows(type)) row.Refresh();
}

bool UpgradeWindow::OnTitleClick(UpgradeType type) {
  if (type == shownType_) return false;
  shownType_ = type;
  ShowList();
  // The best buy is one of the rows on screen.
  RefreshPayback();
  return true;
}

// Sets both lists each time, so one call is enough to hide the old list and show the new one.
void UpgradeWindow::ShowList() {
  for (UpgradeType type : {UpgradeType::Common, UpgradeType::Epic}) {
    ListCtrl& ctrl = Ctrl(type);
    const bool shown = type == shownType_;
    SetShown(ctrl.view.Get(), shown);
    engine::Node* tab = ctrl.tab.Get();
    if (auto* image = tab ? tab->GetComponent<engine::ui::Image>() : nullptr) {
      const char* look = shown ? kTabOn : kTabOff;
      if (image->Sprite() != look) Util::SetSprite(image, look, "UI", false);
    }
  }
}

void UpgradeWindow::OnCloseClick() { WindowMgr::Instance().CloseWindow<UpgradeWindow>(); }

UpgradeView* UpgradeWindow::FindRow(std::int32_t index) {
  for (std::vector<UpgradeView>* rows : {&commonRows, &epicRows}) {
    for (UpgradeView& row : *rows) {
      // A row without an upgrade may still hold an old boundIndex, or -1, so `info` is checked as
      // well.
      if (row.info && row.boundIndex == index) return &row;
    }
  }
  return nullptr;
}

void UpgradeWindow::RefreshPayback() {
  paybackPacer_.Done();
  bestBuy_.reset();
  std::vector<Purchase> offered;
  // With the advisor off nothing is offered, so the loop below clears every line and no best buy
  // is chosen.
  if (SettingsMgr::Instance().PaybackAdvisor()) offered = Payback::Upgrades();
  std::vector<UpgradeView>& rows = Rows(UpgradeType::Common);
  // The rows with a line, each with its purchase.
  std::vector<Purchase> lined;
  // Runs in step with `lined`: if the first and third rows have lines, best place 1 means the
  // third row. The pointers hold because `rows` is not resized in this method.
  std::vector<UpgradeView*> linedRows;
  for (UpgradeView& row : rows) {
    row.paybackText.clear();
    row.paybackBest = false;
    if (!row.info) continue;
    const auto found = std::find_if(offered.begin(), offered.end(),
                                    [&row](const Purchase& p) { return p.id == row.boundIndex; });
    if (found == offered.end()) continue;
    row.paybackText = PaybackAdvice::Text(*found);
    // A purchase without a text is left out of the contest for best buy.
    if (row.paybackText.empty()) continue;
    lined.push_back(*found);
    linedRows.push_back(&row);
  }
  // While the Epic list is shown the lines are still set, but there is no best buy.
  if (shownType_ == UpgradeType::Common) {
    if (const std::optional<std::size_t> best = PaybackAdvice::Best(lined)) {
      bestBuy_ = lined[*best];
      linedRows[*best]->paybackBest = true;
    }
  }
  // Needed even when no line was found, since it also takes the old lines off the screen.
  RefreshList(UpgradeType::Common);
}

void UpgradeWindow::Update(double dt) {
  if (paybackPacer_.Due(dt)) RefreshPayback();
}

// Only marks the change; the lines are worked out in Update once the pacer says they are due.
void UpgradeWindow::OnPaybackChange(const MsgArgs&) { paybackPacer_.MarkDirty(); }

void UpgradeWindow::InitMsg() {
  // Cleared first so that a second call does not add the payback subscriptions twice.
  paybackSubscriptions_.Clear();
  for (SendType type : PaybackAdvice::kRefreshOn) {
    paybackSubscriptions_.Add(type, BroadcastCallBack::Of(this, &UpgradeWindow::OnPaybackChange));
  }
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of(this, &UpgradeWindow::OnGoldChange));
  Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack::Of(this, &UpgradeWindow::OnDiamondChange));
  Send::RegisterMsg(SendType::ResearchRefresh, BroadcastCallBack::Of(this, &UpgradeWindow::OnResearchRefresh));
}

// Each UnregisterMsg names the same message, object and method as its RegisterMsg in InitMsg, so a
// handler added there needs its pair here.
void UpgradeWindow::ClearMsg() {
  paybackSubscriptions_.Clear();
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of(this, &UpgradeWindow::OnGoldChange));
  Send::UnregisterMsg(SendType::DiamondChange, BroadcastCallBack::Of(this, &UpgradeWindow::OnDiamondChange));
  Send::UnregisterMsg(SendType::ResearchRefresh, BroadcastCallBack::Of(this, &UpgradeWindow::OnResearchRefresh));
}

void UpgradeWindow::OnGoldChange(const MsgArgs&) { RefreshList(UpgradeType::Common); }

void UpgradeWindow::OnDiamondChange(const MsgArgs&) { RefreshList(UpgradeType::Epic); }

void UpgradeWindow::OnResearchRefresh(const MsgArgs&) {
  RefreshList(UpgradeType::Common);
  RefreshList(UpgradeType::Epic);
}

}  // namespace game
