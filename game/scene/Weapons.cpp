/*
 * Runs turrets as a three-state cycle and cutters as a steady spin. For both weapons OnStart
 * gathers the parts under "Blade", SetModelView shows as many as the level allows, and so must
 * come after it, and OnUpdate advances them. A turret's Search fixes EndPos and both ends of the
 * turn, Rotate_Func plays the turn over the following frames, and Shoot returns it to Search. The
 * target is not followed meanwhile: a shot goes to the point chosen when the product was found.
 * The variants differ in what their OnStart binds and, for shooters, in Shoot.
 */
#include "game/scene/Weapons.h"

#include <algorithm>
#include <cmath>

#include "engine/res/Template.h"
#include "game/core/Game.h"
#include "game/core/ObjectPool.h"
#include "game/scene/ContactEffects.h"
#include "game/scene/FactoryViewMgr.h"
#include "game/scene/FloorView.h"

namespace game {

namespace {

constexpr int kTopLevel = 25;  // the highest floor level
constexpr float kRadToDeg = 57.29578f;

float FrameTime() { return static_cast<float>(Game::Current().Clock().DeltaTime()); }

// The order of the children matters: the parts are shown from the front of this list as the level
// rises.
std::vector<engine::Node*> BladesOf(engine::Node* root) {
  std::vector<engine::Node*> out;
  if (engine::Node* blade = root ? root->Find("Blade") : nullptr) {
    for (const auto& child : blade->Children()) out.push_back(child.get());
  }
  return out;
}

}  // namespace

// With four parts bladeNum is 3: level 10 gives 0.4 × 3 = 1.2, so 1 beyond the first and two
// shown; level 25 gives 3, so all four. Level 0 still shows the first.
int ShownPartsBeyondFirst(int lv, int bladeNum) {
  return static_cast<int>(std::floor(static_cast<float>(lv) / static_cast<float>(kTopLevel) *
                                     static_cast<float>(bladeNum)));
}

// The direction must not be zero, since it is normalized; Init_Rotate checks this before calling.
glm::quat LookRotation(const glm::vec3& direction) {
  const glm::vec3 forward = glm::normalize(direction);
  glm::vec3 up(0.0f, 1.0f, 0.0f);
  // Close to vertical, the cross product with +y shrinks towards zero and has no usable direction,
  // so +z stands in as up.
  if (std::abs(glm::dot(forward, up)) > 0.9999f) up = glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 right = glm::normalize(glm::cross(up, forward));
  // The columns are the images of x, y and z. For a direction of (1, 0, 0), right is (0, 0, -1)
  // and up stays (0, 1, 0).
  return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

// ---------------------------------------------------------------- turret weapon

void BurstMonoCtrl::OnStart() {
  // The turrets are gathered once; a later OnStart, when the weapon is reused, only binds them to
  // the new floor.
  if (transBlade.empty()) {
    for (engine::Node* turret : BladesOf(GetNode())) {
      transBlade.emplace_back(turret);
      // A turret with no kind of its own in the template aims and turns only.
      BurstOnce* once = turret->GetComponent<BurstOnce>();
      if (!once) once = turret->AddComponent<BurstOnce>();
      once->OnStart(floorView);
      burstOnces.push_back(once);
    }
  }
  for (BurstOnce* once : burstOnces) once->OnStart(floorView);
  // Without turrets this is -1, which does no harm as the loops over burstOnces are then empty.
  BladeNum = static_cast<int>(burstOnces.size()) - 1;
}

void BurstMonoCtrl::SetModelView(int lv) {
  const int count = ShownPartsBeyondFirst(lv, BladeNum);
  for (std::size_t i = 0; i < burstOnces.size(); ++i) burstOnces[i]->SetActive(static_cast<int>(i) <= count);
}

void BurstMonoCtrl::OnUpdate() {
  for (BurstOnce* once : burstOnces) {
    // A hidden turret is not stepped, so it keeps its state and timer and resumes from them when
    // shown again.
    if (once->Active) once->OnUpdate();
  }
}

// ---------------------------------------------------------------- cutter

void CutMonoCtrl::OnStart() {
  if (transBlade.empty()) {
    for (engine::Node* blade : BladesOf(GetNode())) transBlade.emplace_back(blade);
  }
  BladeNum = static_cast<int>(transBlade.size()) - 1;
}

void CutMonoCtrl::SetModelView(int lv) {
  const int count = ShownPartsBeyondFirst(lv, BladeNum);
  for (std::size_t i = 0; i < transBlade.size(); ++i) {
    if (engine::Node* blade = transBlade[i].Get()) blade->SetActive(static_cast<int>(i) <= count);
  }
}

void CutMonoCtrl::OnUpdate() {
  engine::Node* node = GetNode();
  const float degrees = kTurnSpeed * FrameTime();
  // Multiplying on the right turns about the node's own axis: a frame of 1/60 second adds 2
  // degrees. Normalizing keeps rounding errors from building up over many frames.
  node->SetLocalRotation(
      glm::normalize(node->LocalRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f))));
}

// ---------------------------------------------------------------- turrets

void BurstOnce::Bind(FloorView* view, std::string_view barrelPath, float search, SearchCdt mode) {
  floorView = view;
  transBarrel = engine::WeakNode(GetNode()->Find(barrelPath));
  searchTime = search;
  searchCdt = mode;
}

void BurstOnce::OnStart(FloorView* view) { Bind(view, "barrel", 2.0f, SearchCdt::None); }

void BurstOnce::SetActive(bool active) {
  GetNode()->SetActive(active);
  Active = active;
}

// At most one state is handled per frame. The search timer restarts whether or not Search found a
// product, so a miss waits the full searchTime before the next try.
void BurstOnce::OnUpdate() {
  switch (burstworkCdt) {
    case BurstWorkCdt::Search:
      if (time < searchTime) {
        time += FrameTime();
      } else {
        Search();
        time = 0.0f;
      }
      break;
    case BurstWorkCdt::Rot:
      if (Rotate_Func(transBarrel.Get())) {
        time = 0.0f;
        burstworkCdt = BurstWorkCdt::Shoot;
      }
      break;
    case BurstWorkCdt::Shoot:
      Shoot();
      break;
  }
}

void BurstOnce::Search() {
  ProductView* target = floorView ? floorView->GetProduct() : nullptr;
  engine::Node* barrel = transBarrel.Get();
  // Without a product or a barrel the state stays Search.
  if (!target || !barrel) return;
  engine::Random& rand = Game::Current().Rand();
  EndPos = target->GetShootPos();
  EndPos.x += rand.Float(-offset, offset);
  EndPos.y += rand.Float(-offset, offset);
  EndPos.z += rand.Float(-offset, offset);
  // Comes after the scatter, so the height scatter is discarded and the aim is exactly level.
  if (searchCdt == SearchCdt::UnY) EndPos.y = barrel->Position().y;
  Init_Rotate(barrel, EndPos);
  burstworkCdt = BurstWorkCdt::Rot;
}

void BurstOnce::Init_Rotate(engine::Node* node, const glm::vec3& target) {
  raw_rotation = node->Rotation();
  const glm::vec3 toward = target - node->Position();
  // A target right at the node gives no direction to normalize, so the present rotation is kept.
  lookat_rotation = glm::dot(toward, toward) > 0.0f ? LookRotation(toward) : raw_rotation;
  const float dot = glm::dot(glm::normalize(raw_rotation), glm::normalize(lookat_rotation));
  // The absolute value treats q and −q as one orientation, and min keeps rounding from pushing
  // acos out of its range. A dot of 0.7071 gives 2 × 45 = 90 degrees; at 45 a second lerp_speed is
  // then 0.5 and the turn takes two seconds.
  angle_ = std::abs(dot) > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(std::abs(dot), 1.0f)) * kRadToDeg;
  lerp_tm = 0.0f;
  // No turn to make is a turn made: the next step completes it whatever the
  // frame time (a speed of 45/0 times a zero frame would give no number).
  lerp_speed = angle_ > 0.0f ? per_second_rotate / angle_ : 0.0f;
}

bool BurstOnce::Rotate_Func(engine::Node* node) {
  // A barrel that is gone counts as turned, so the turret moves on instead of staying in Rot for
  // good.
  if (!node) return true;
  lerp_tm = angle_ > 0.0f ? lerp_tm + FrameTime() * lerp_speed : 1.0f;
  const float t = std::clamp(lerp_tm, 0.0f, 1.0f);
  // The shorter way round: q and −q are the same orientation.
  const glm::quat to = glm::dot(raw_rotation, lookat_rotation) < 0.0f ? -lookat_rotation : lookat_rotation;
  node->SetRotation(glm::normalize(raw_rotation * (1.0f - t) + to * t));
  if (lerp_tm < 1.0f) return false;
  // Ends on the exact target, free of the blend's rounding.
  node->SetRotation(lookat_rotation);
  return true;
}

void BurstOnce::Shoot() { burstworkCdt = BurstWorkCdt::Search; }

void BurstShooter::BindShooter(FloorView* view, std::string_view barrelPath, float search, SearchCdt mode,
                               std::string_view aimPath, std::string_view projectile) {
  Bind(view, barrelPath, search, mode);
  aim_ = engine::WeakNode(GetNode()->Find(aimPath));
  // Only a view is kept, so the text passed in must outlive the turret, as a constant does.
  projectile_ = projectile;
}

void BurstShooter::Shoot() {
  // Mid-slide the floor is on its way out of sight: hold the shot.
  if (FactoryViewMgr::Instance().InChange()) return;
  engine::Node* aim = aim_.Get() ? aim_.Get() : transBarrel.Get();
  engine::Node* shot = ObjectPool::Instance().Get("Floor", projectile_, nullptr, false);
  // Set before the check below, so a shot that could not be made waits for the next search; only
  // the return above leaves the turret in Shoot.
  burstworkCdt = BurstWorkCdt::Search;
  if (!shot || !aim) return;
  shot->SetPosition(aim->Position());
  shot->SetRotation(aim->Rotation());
  BurstCollisionMonoCtrl::On(*shot, projectile_).OnStart(floorView, EndPos);
}

void BurstBoom::OnStart(FloorView* view) {
  BindShooter(view, "barrel", 2.0f, SearchCdt::None, "barrel/shoot/Sphere", BoomCollisionMonoCtrl::kProjectile);
}

void BurstArcs::OnStart(FloorView* view) {
  BindShooter(view, "sprinkler", 4.0f, SearchCdt::UnY, "sprinkler/Aim/Metal/Arcs", ArcsCollisionMonoCtrl::kProjectile);
}

// Flame and ray turrets keep the base Shoot, which goes straight back to Search, so their interval
// only spaces out the turns.
void BurstFire::OnStart(FloorView* view) { Bind(view, "barrel/aim/sprinkler", 1.0f, SearchCdt::UnY); }

void BurstRay::OnStart(FloorView* view) { Bind(view, "barrel/core", 0.5f, SearchCdt::None); }

// Three floors run at once (the camera's and its neighbours), each with up
// to four turrets. A turret fires at most every two seconds (bombs; arcs
// every four), and a shot lives until it leaves the floor's box, 8.6 wide at
// 2 a second: at most three bombs or two arcs of one turret fly at once. A
// blast shows for a second.
void PrewarmProjectiles() {
  // A flight lasts 8.6 / 2 = 4.3 seconds, so bombs fired at 0, 2 and 4 seconds overlap, and arcs
  // fired at 0 and 4. Twelve turrets make that 36 bombs, 24 arcs and 12 blasts; a shorter search
  // time or a slower shot needs larger numbers.
  constexpr std::size_t kTurrets = 3 * 4;
  ObjectPool& pool = ObjectPool::Instance();
  pool.Reserve("Floor", "Sphere", 3 * kTurrets);
  pool.Reserve("Floor", "Arcs", 2 * kTurrets);
  pool.Reserve("Particle", "PickupActivate", kTurrets);
}

// ---------------------------------------------------------------- registration

void RegisterSceneBehaviours(engine::ComponentRegistry& registry) {
  // A new turret kind needs its own line here, under the name its templates use.
  registry.Register<BurstMonoCtrl>(BurstMonoCtrl::kTypeName);
  registry.Register<CutMonoCtrl>(CutMonoCtrl::kTypeName);
  registry.Register<BurstOnce>(BurstOnce::kTypeName);
  registry.Register<BurstBoom>(BurstBoom::kTypeName);
  registry.Register<BurstArcs>(BurstArcs::kTypeName);
  registry.Register<BurstFire>(BurstFire::kTypeName);
  registry.Register<BurstRay>(BurstRay::kTypeName);
  RegisterContactEffects(registry);
}

}  // namespace game
