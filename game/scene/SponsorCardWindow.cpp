#include "game/scene/SponsorCardWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/services/AdsHandler.h"

namespace game {

void SponsorCardWindow::Follow(const std::optional<LocalAdNetwork::SponsorCard>& card) {
  WindowMgr& windows = WindowMgr::Instance();
  if (!card) {
    windows.CloseWindow<SponsorCardWindow>();
    return;
  }
  windows.GetWindow<SponsorCardWindow>().SetCard(card->kind, card->secondsLeft);
  windows.OpenWindow<SponsorCardWindow>();
}

void SponsorCardWindow::SetCard(AdKind kind, double secondsLeft) {
  // Counted as a player counts: "3" until three whole seconds have gone,
  // never "0" while the card is still up.
  const int seconds = std::max(1, static_cast<int>(std::ceil(secondsLeft)));
  if (kind == kind_ && seconds == seconds_) return;
  kind_ = kind;
  seconds_ = seconds;
  Refresh();
}

std::string SponsorCardWindow::CountText() const { return "Sponsored \u2014 " + std::to_string(seconds_); }

std::string SponsorCardWindow::KindText() const {
  return kind_ == AdKind::Reward ? "Stay to the end for your reward" : "Your factory is back in a moment";
}

void SponsorCardWindow::InitCtrl() {
  engine::Node* root = Root();
  if (!root) return;
  auto text = [root](std::string_view path) -> engine::ui::Text* {
    engine::Node* n = root->Find(path);
    return n ? n->GetComponent<engine::ui::Text>() : nullptr;
  };
  kindText_ = text(txtKind);
  countText_ = text(txtCount);
}

void SponsorCardWindow::Refresh() {
  if (kindText_) kindText_->SetText(KindText());
  if (countText_) countText_->SetText(CountText());
}

void SponsorCardWatch::OnAwake() { GetNode()->SetPersistent(true); }

void SponsorCardWatch::Update() {
  // The handler takes its network once, when it starts, and keeps it for
  // the game: found once, it is asked directly every frame after.
  if (!local_ && !otherNetwork_) {
    if (AdsHandler* ads = Game::Current().Find<AdsHandler>(); ads && ads->Network()) {
      local_ = dynamic_cast<const LocalAdNetwork*>(ads->Network());
      otherNetwork_ = !local_;
    }
  }
  std::optional<LocalAdNetwork::SponsorCard> card = local_ ? local_->Card() : std::nullopt;
  // Most frames have no card and none shown: nothing to ask the windows.
  if (!card && !shown_) return;
  shown_ = card.has_value();
  SponsorCardWindow::Follow(card);
}

}  // namespace game
