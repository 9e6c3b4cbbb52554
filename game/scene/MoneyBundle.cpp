#include "game/scene/MoneyBundle.h"

#include <algorithm>

#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/Game.h"
#include "game/core/ObjectPool.h"
#include "game/core/SoundMgr.h"

namespace game {

namespace {

constexpr std::string_view kPoolGroup = "Floor";
constexpr std::string_view kSlotBill = "MoneyPhysics";
constexpr std::string_view kExtraBill = "Money";
constexpr float kExtraFall = 1.0f;     // units
constexpr double kExtraFallTime = 1.0;  // seconds
constexpr std::size_t kExtrasAtOnce = 8;
// A bill whose template lost its collider still needs one to lie on the
// pile: the size of the banknote the templates draw.
constexpr glm::vec3 kBillHalfExtents{0.28f, 0.04f, 0.14f};

engine::PhysicsHandle& HandleOf(engine::Node& node) {
  return engine::PhysicsHandle::On(node, Game::Current().Physics());
}

engine::BodyId BodyOn(const engine::Node& node) {
  const auto* h = node.GetComponent<engine::PhysicsHandle>();
  return h ? h->LiveBody() : engine::BodyId{};
}

void EnsureCollider(engine::Node& node) {
  engine::PhysicsWorld& world = Game::Current().Physics();
  engine::PhysicsHandle& handle = HandleOf(node);
  for (engine::ColliderId c : handle.Colliders()) {
    if (world.IsValid(c)) return;
  }
  engine::ColliderDef def;
  def.node = &node;
  def.body = BodyOn(node);
  def.shape = engine::ShapeType::Box;
  def.halfExtents = kBillHalfExtents;
  if (const engine::ColliderId id = world.CreateCollider(def); !id.IsNull()) handle.Hold(id);
}

// The bill's colliders ride on its body while it has one and stay behind
// as static ones when it is taken away, so a bill without a body still
// holds up the bills on top of it.
void SetBody(engine::Node& node, bool on) {
  engine::PhysicsWorld& world = Game::Current().Physics();
  engine::PhysicsHandle& handle = HandleOf(node);
  const engine::BodyId body = BodyOn(node);
  if (on == !body.IsNull()) return;
  if (on) {
    engine::BodyDef def;
    def.node = &node;
    def.mass = 0.05f;
    def.friction = 0.9f;
    def.angularDamping = 0.3f;
    def.linearDamping = 0.1f;
    const engine::BodyId made = world.CreateBody(def);
    if (made.IsNull()) return;
    handle.Hold(made);
    for (engine::ColliderId c : handle.Colliders()) {
      if (world.IsValid(c)) world.Attach(c, made);
    }
    return;
  }
  for (engine::ColliderId c : world.Colliders(body)) world.Detach(c);
  world.DestroyBody(body);
  handle.Release(body);
}

// The start point's world position, scattered by up to `offset` on x, then z.
void PlaceAtDrop(engine::Node& bill, const engine::Node& start, float offset) {
  engine::Random& rand = Game::Current().Rand();
  const float x = rand.Float(-offset, offset);
  const float z = rand.Float(-offset, offset);
  bill.SetPosition(start.Position() + glm::vec3(x, 0.0f, z));
  bill.SetRotation(start.Rotation());
}

}  // namespace

MoneyOnce::MoneyOnce(engine::Node* parent, engine::Node* initPos) : F(parent), InitPos(initPos) {}

void MoneyOnce::Show() {
  if (moneyCdy != MoneyCdy::UnShow) return;
  if (!trans) {
    engine::Node* start = InitPos.Get();
    if (!start) return;
    engine::Node* bill = ObjectPool::Instance().Get(kPoolGroup, kSlotBill, F.Get(), false);
    if (!bill) return;
    trans = engine::WeakNode(bill);
    PlaceAtDrop(*bill, *start, offset);
    EnsureCollider(*bill);
    // A pooled bill may come back with the body of its last life.
    SetBody(*bill, usePhysics);
  }
  moneyCdy = MoneyCdy::Show;
}

void MoneyOnce::Hide() {
  if (moneyCdy != MoneyCdy::Show) return;
  if (engine::Node* bill = trans.Get()) ObjectPool::Instance().Recycle(bill, false);
  trans = engine::WeakNode();
  moneyCdy = MoneyCdy::UnShow;
}

void MoneyOnce::UsePhysics(bool active) {
  if (usePhysics == active) return;
  usePhysics = active;
  if (engine::Node* bill = trans.Get()) SetBody(*bill, active);
}

engine::BodyId MoneyOnce::Rigidbody() const {
  const engine::Node* bill = trans.Get();
  return bill ? BodyOn(*bill) : engine::BodyId{};
}

MoneyBundle::MoneyBundle(engine::Node* instance)
    : trans(instance),
      moneySum(instance ? instance->Find("Money") : nullptr),
      moneyStart(instance ? instance->Find("MoneyStart") : nullptr) {
  moneyOnces.reserve(moneyOnceMax);
  for (std::int32_t i = 0; i < moneyOnceMax; ++i) moneyOnces.emplace_back(moneySum.Get(), moneyStart.Get());
  subscriptions_.Add(SendType::CameraStopFloor, BroadcastCallBack::Of(this, &MoneyBundle::OnCameraStopFloor));
  // Bills reach the pile at most four a second (one per five pieces, the
  // pieces one per 0.05 s), and an extra falls for a second: with every
  // built factory's pile taking bills, a few more than that may fall at once.
  ObjectPool::Instance().Reserve(kPoolGroup, kExtraBill, kExtrasAtOnce);
}

MoneyBundle::~MoneyBundle() {
  if (Game* game = Game::TryCurrent()) {
    for (const Extra& e : extras_) game->Tweens().Stop(e.tween);
  }
}

void MoneyBundle::AddMoney() {
  SoundMgr::Instance().PlaySound(sounds::kCoin);
  ++nowMoney;
  if (nowMoney < moneyOnceMax) {
    ShowMoney();
  } else {
    ShowUpper();
    nowMoney = moneyOnceMax;
  }
}

void MoneyBundle::ShowMoney() {
  for (std::int32_t i = 0; i < moneyOnceMax; ++i) {
    MoneyOnce& slot = moneyOnces[static_cast<std::size_t>(i)];
    if (i < nowMoney) {
      slot.Show();
    } else {
      slot.Hide();
    }
  }
}

void MoneyBundle::ShowUpper() {
  engine::Node* start = moneyStart.Get();
  if (!start) return;
  engine::Node* bill = ObjectPool::Instance().Get(kPoolGroup, kExtraBill, moneySum.Get(), false);
  if (!bill) return;
  PlaceAtDrop(*bill, *start, offset);
  engine::TweenDef def;
  def.onComplete = [this, bill] { FinishExtra(bill); };
  const engine::TweenId tween =
      Game::Current().Tweens().Move(bill, bill->Position() - glm::vec3(0.0f, kExtraFall, 0.0f), kExtraFallTime,
                                    std::move(def));
  extras_.push_back({tween, engine::WeakNode(bill)});
}

void MoneyBundle::FinishExtra(const engine::Node* bill) {
  const auto it = std::find_if(extras_.begin(), extras_.end(), [bill](const Extra& e) { return e.bill.Refers(bill); });
  if (it == extras_.end()) return;
  if (engine::Node* node = it->bill.Get()) ObjectPool::Instance().Recycle(node, false);
  extras_.erase(it);
}

void MoneyBundle::ClearMoney() {
  nowMoney = 0;
  engine::TweenRunner& tweens = Game::Current().Tweens();
  for (const Extra& e : extras_) {
    tweens.Stop(e.tween);
    if (engine::Node* node = e.bill.Get()) ObjectPool::Instance().Recycle(node, false);
  }
  extras_.clear();
  ShowMoney();
}

// The pile can be seen from the two lowest floors and while the camera
// waits for the first tap (-1); higher up its bills need not move.
void MoneyBundle::OnCameraStopFloor(const MsgArgs& args) {
  const bool low = ArgInt(args, 0) < 2;
  for (MoneyOnce& slot : moneyOnces) slot.UsePhysics(low);
}

}  // namespace game
