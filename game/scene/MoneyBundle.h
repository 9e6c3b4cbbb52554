#pragma once
// The money pile at the foot of a factory tower: 50 bill slots filled one
// by one as the factory works, and short-lived extra bills that fall onto a
// full pile. It pictures the factory's earnings; the coins themselves are
// credited by the model, so nothing here touches the wallet.
//
// Slot bills are physical (a box collider and a rigid body that lets them
// settle on the pallet) only while the camera is low enough to see the pile;
// higher up they lose their bodies and stay where they lie.
#include <cstdint>
#include <vector>

#include "engine/anim/TweenRunner.h"
#include "engine/anim/WeakNode.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Node.h"
#include "game/core/Send.h"

namespace game {

enum class MoneyCdy : std::int32_t { UnShow = 0, Show = 1, Wait = 2 };

// One slot of the pile: a "MoneyPhysics" bill from the pool, or none.
class MoneyOnce {
 public:
  MoneyOnce(engine::Node* parent, engine::Node* initPos);

  // Drops a bill at the slot's start point (from UnShow only).
  void Show();
  // Gives the bill back to the pool (from Show only).
  void Hide();
  void UsePhysics(bool active);

  MoneyCdy State() const { return moneyCdy; }
  engine::Node* Trans() const { return trans.Get(); }
  bool UsingPhysics() const { return usePhysics; }
  // The rigid body of the shown bill; null when it has none.
  engine::BodyId Rigidbody() const;

  float offset = 0.5f;

 private:
  engine::WeakNode trans;
  engine::WeakNode F;
  engine::WeakNode InitPos;
  MoneyCdy moneyCdy = MoneyCdy::UnShow;
  bool usePhysics = true;
};

class MoneyBundle {
 public:
  static constexpr std::int32_t moneyOnceMax = 50;

  // `instance` is the factory's "World/MoneyBundle"; its children "Money"
  // (the bills' parent) and "MoneyStart" (where they drop) are looked up.
  explicit MoneyBundle(engine::Node* instance);
  ~MoneyBundle();
  MoneyBundle(const MoneyBundle&) = delete;
  MoneyBundle& operator=(const MoneyBundle&) = delete;

  void AddMoney();
  void ShowMoney();
  // One extra bill falls onto the full pile and goes back to the pool.
  void ShowUpper();
  // Empties the pile; falling extras vanish without finishing their fall.
  void ClearMoney();

  std::int32_t NowMoney() const { return nowMoney; }
  const std::vector<MoneyOnce>& Slots() const { return moneyOnces; }
  std::size_t ExtraCount() const { return extras_.size(); }
  engine::Node* MoneySum() const { return moneySum.Get(); }

  float offset = 0.5f;

 private:
  struct Extra {
    engine::TweenId tween;
    engine::WeakNode bill;
  };
  void OnCameraStopFloor(const MsgArgs& args);
  void FinishExtra(const engine::Node* bill);

  engine::WeakNode trans;
  engine::WeakNode moneySum;
  engine::WeakNode moneyStart;
  std::vector<MoneyOnce> moneyOnces;
  std::int32_t nowMoney = 0;
  std::vector<Extra> extras_;
  Subscriptions subscriptions_;
};

}  // namespace game
