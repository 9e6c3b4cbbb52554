#pragma once
// The three overlays that stand in the factory scene: the floor button on
// each floor ("Block/productLineUI" of a floor template), the lock overlay
// on the next floor to buy ("FactoryUI" of a factory template) and the
// collect panel ("collectUI"). The factory and floor views build them on
// those children and call them; the overlays read the model and call the
// economy's actions. An overlay built on no node runs with nothing on
// screen.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/WeakNode.h"
#include "engine/scene/Node.h"

namespace engine {
class ParticleEffect;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class FactoryInfo;
class FloorInfo;

// A button's press handler, detached again when the overlay goes (a pooled
// node outlives the overlay that was built on it).
class OverlayClick {
 public:
  OverlayClick() = default;
  OverlayClick(const OverlayClick&) = delete;
  OverlayClick& operator=(const OverlayClick&) = delete;
  ~OverlayClick() { Clear(); }

  // Nothing for a node without a button.
  void Add(const engine::WeakNode& root, engine::Node* control, std::function<void()> onClick);
  void Clear();

 private:
  struct Added {
    engine::WeakNode node;
    int handle;
  };
  std::vector<Added> added_;
};

// The payback advisor's line under a coin button, and its best-buy tag.
struct PaybackLine {
  // Where they stand below the button.
  static constexpr std::string_view txtPayback = "txtPayback";
  static constexpr std::string_view imgBest = "txtPayback/imgBest";

  engine::ui::Text* text = nullptr;
  engine::Node* best = nullptr;

  // Nothing for a button without them.
  void Find(engine::Node* button);
  // An empty value hides both.
  void Draw(const std::string& value, bool isBest) const;
};

class FloorUI {
 public:
  static constexpr std::string_view COLOR_UNLOCK = "#70C044";
  static constexpr std::string_view COLOR_LOCK = "#C3C3C3";
  static constexpr std::string_view COLOR_UNLOCK_SHADOW = "#4B8429";
  static constexpr std::string_view COLOR_LOCK_SHADOW = "#C3C3C3";
  // Where the controls stand below the overlay's node.
  static constexpr std::string_view txtLevel = "level";
  static constexpr std::string_view imgMedal = "level/IconMedal";
  static constexpr std::string_view txtIncome = "TextEfficiency";
  static constexpr std::string_view btnUpgrade = "btnUpgrade";
  static constexpr std::string_view imgShadow = "btnUpgrade/Shadow";
  static constexpr std::string_view txtCost = "btnUpgrade/Text";
  static constexpr std::string_view psCoin = "btnUpgrade/FX_getCoin2/getcash";
  static constexpr std::string_view startsTR = "stars";
  static constexpr std::string_view fillBG = "fillBg";
  static constexpr std::string_view imgFill = "fillBg/fill";
  static constexpr std::string_view btnReset = "btnReset";

  explicit FloorUI(engine::Node* root);
  FloorUI(const FloorUI&) = delete;
  FloorUI& operator=(const FloorUI&) = delete;

  // Keeps the floor, refreshes and shows; ClearData forgets it and hides.
  void SetData(FloorInfo* floor);
  void ClearData();
  void Refresh();
  // The income text only.
  void RefreshIncome();
  FloorInfo* Floor() const { return floor_; }
  // A floor at the top level that may still prestige trades its level
  // controls for the prestige button.
  static bool IsPrestigeMode(const FloorInfo& floor);

  // The two buttons: a level bought plays the coin burst; the prestige
  // button opens the prestige window for this floor.
  bool OnUpgradeClick();
  void OnResetClick();

  // The payback advisor's line and tag, drawn as given; an empty text hides
  // both. They stay until the next call, and a floor newly set starts
  // without them.
  void SetPayback(const std::string& text, bool best);
  // The level button, where the player sees it; null without one.
  engine::Node* UpgradeButton() const { return upgrade_; }

 private:
  void SetStar(std::int32_t step);

  engine::WeakNode root_;
  FloorInfo* floor_ = nullptr;
  engine::ui::Text* level_ = nullptr;
  engine::Node* medal_ = nullptr;
  engine::ui::Text* income_ = nullptr;
  engine::Node* upgrade_ = nullptr;
  engine::ui::Image* upgradeImage_ = nullptr;
  engine::ui::Image* shadow_ = nullptr;
  engine::ui::Text* cost_ = nullptr;
  engine::ParticleEffect* coin_ = nullptr;
  engine::Node* stars_ = nullptr;
  engine::Node* fillBg_ = nullptr;
  engine::ui::Image* fill_ = nullptr;
  engine::Node* reset_ = nullptr;
  PaybackLine payback_;
  OverlayClick clicks_;
};

class FactoryUI {
 public:
  static constexpr std::string_view LockStr = "UnLock";
  static constexpr std::string_view PermitStr = "GET BUILDING PERMIT";
  static constexpr std::string_view PermitPendStr = "PERMIT\nPENDING";
  // The panels' place over floor slot p, in canvas units: the first slot's
  // height, one floor's height per slot above, and in front of the tower.
  static constexpr float kSlotBase = 500.0f;
  static constexpr float kSlotHeight = 425.0f;
  static constexpr float kSlotDepth = 500.0f;

  explicit FactoryUI(engine::Node* root);
  FactoryUI(const FactoryUI&) = delete;
  FactoryUI& operator=(const FactoryUI&) = delete;

  void SetData(FactoryInfo* factory);
  void ClearData();
  // Whenever the floors change: which panel, where, with what price.
  void RefreshUI();
  // Once a second while a building timer runs: the countdown and skip price.
  void RefreshUnlock();
  // The floor the overlay stands on: the factory's first floor not yet
  // open, or none.
  FloorInfo* Target() const;

  // The building countdown: whole hours (days counted in), then minutes and
  // seconds of two digits each: 93,909 s is "26:05:09".
  static std::string CountdownText(double seconds);

  // The payback advisor's line and tag on the unlock and permit buttons,
  // drawn as given; an empty text hides both.
  void SetPayback(const std::string& text, bool best);
  // The coin button shown now (the unlock's or the permit's), or null while
  // neither is shown.
  engine::Node* CoinButton() const;

 private:
  struct Panel {
    engine::Node* node = nullptr;
    engine::Node* button = nullptr;
    engine::ui::Text* cost = nullptr;
    engine::ui::Text* label = nullptr;
    PaybackLine payback;
  };
  void Press(bool (*action)());

  engine::WeakNode root_;
  FactoryInfo* factory_ = nullptr;
  Panel lock_;
  engine::Node* timeLock_ = nullptr;
  Panel permit_;
  Panel pending_;  // its button is the diamond skip, its cost the diamond price
  engine::ui::Text* time_ = nullptr;
  engine::Node* btnAD_ = nullptr;
  OverlayClick clicks_;
};

class FactoryCollectUI {
 public:
  explicit FactoryCollectUI(engine::Node* root);
  FactoryCollectUI(const FactoryCollectUI&) = delete;
  FactoryCollectUI& operator=(const FactoryCollectUI&) = delete;

  void SetData(FactoryInfo* factory);
  void ClearData();
  void RefreshCoin();
  void RefreshIncome();

 private:
  engine::WeakNode root_;
  FactoryInfo* factory_ = nullptr;
  engine::ui::Text* earn_ = nullptr;
  engine::ui::Text* coin_ = nullptr;
};

}  // namespace game
