#pragma once
// The sponsor card: what the local ad network shows as its "advertisement".
// While the network has a card up it fills the screen over everything (the
// system layer), says which kind it is and counts its seconds down, and
// takes every press, so nothing under it is pressed while it plays. It goes
// when the card ends; the reward, if any, follows from the network as usual.
//
// The window only mirrors the network: SponsorCardWatch reads the card once
// a frame and opens, refreshes and closes the window to match.
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "game/core/Singleton.h"
#include "game/services/AdNetwork.h"
#include "game/ui/WindowMgr.h"

namespace engine::ui {
class Text;
}

namespace game {

class SponsorCardWindow : public BaseWindow {
 public:
  static constexpr const char* kWindowName = "SponsorCardWindow";
  static constexpr std::string_view txtKind = "Root/Panel/txtKind";
  static constexpr std::string_view txtCount = "Root/Panel/Count/txtCount";

  SponsorCardWindow() : BaseWindow(kWindowName) {}

  // Brings the window in line with the card on screen: opened when one
  // starts, its texts kept current, closed when it ends.
  static void Follow(const std::optional<LocalAdNetwork::SponsorCard>& card);

  // The card shown: its kind and the whole seconds left, as counted down.
  void SetCard(AdKind kind, double secondsLeft);
  AdKind Kind() const { return kind_; }
  int SecondsLeft() const { return seconds_; }
  // "Sponsored — 3".
  std::string CountText() const;
  // What the player is waiting for: the reward, or just the game.
  std::string KindText() const;

  void InitCtrl() override;
  void OnPreOpen() override { Refresh(); }

 private:
  void Refresh();

  AdKind kind_ = AdKind::Reward;
  int seconds_ = 0;
  engine::ui::Text* kindText_ = nullptr;
  engine::ui::Text* countText_ = nullptr;
};

// Reads the local network's card every frame for the window. A network of
// another kind has no card to show.
class SponsorCardWatch : public SingletonMonoBehavior<SponsorCardWatch> {
 public:
  static constexpr const char* kTypeName = "SponsorCardWatch";
  void Update() override;

 protected:
  void OnAwake() override;

 private:
  bool shown_ = false;
  const LocalAdNetwork* local_ = nullptr;
  bool otherNetwork_ = false;  // a network with no card to show
};

}  // namespace game
