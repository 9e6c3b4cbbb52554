#pragma once
// The floor's weapon, which breaks the falling products into pieces. A
// turret weapon ("Weapon/Burst_N") is a set of turrets, each picking a
// falling product, turning towards it and firing (or, for the flame and ray
// turrets, only turning: what their templates carry does the damage); a
// cutter ("Weapon/Cut_N") spins blades that break what they touch. The
// floor's level decides how many turrets or blades are there.
//
// The weapon root carries BurstMonoCtrl or CutMonoCtrl; every child of its
// "Blade" is one turret or blade, and a turret carries its kind as a
// component (BurstOnce or one of its variants). The floor view drives the
// weapon: SetFloorView, OnStart, SetModelView on set-up and level changes,
// OnUpdate every frame its floor runs.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/WeakNode.h"
#include "engine/scene/Node.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class FloorView;

// What a turret is doing.
enum class BurstWorkCdt : std::int32_t { Search = 0, Rot = 1, Shoot = 2 };
// How a turret aims: at the point itself, or level at its barrel's height.
enum class SearchCdt : std::int32_t { None = 0, UnY = 1 };

class WeaponMonoCtrl : public engine::Component {
 public:
  void SetFloorView(FloorView* view) { floorView = view; }
  virtual void OnStart() {}
  virtual void SetModelView(int /*num*/) {}
  virtual void OnUpdate() {}

  FloorView* floorView = nullptr;
};

// How many of `parts` a floor of level `lv` shows beyond the first (25 is
// the highest level): ⌊lv / 25 × (parts − 1)⌋.
int ShownPartsBeyondFirst(int lv, int bladeNum);

class BurstOnce;

class BurstMonoCtrl final : public WeaponMonoCtrl {
 public:
  static constexpr const char* kTypeName = "BurstMonoCtrl";
  void OnStart() override;
  void SetModelView(int lv) override;
  void OnUpdate() override;

  std::vector<engine::WeakNode> transBlade;
  std::vector<BurstOnce*> burstOnces;
  int BladeNum = 0;
};

class CutMonoCtrl final : public WeaponMonoCtrl {
 public:
  static constexpr const char* kTypeName = "CutMonoCtrl";
  // Degrees a second about the cutter's own up axis.
  static constexpr float kTurnSpeed = 120.0f;
  void OnStart() override;
  void SetModelView(int lv) override;
  // Turns by the frame's share of kTurnSpeed, so the cutting does not
  // speed up with the frame rate.
  void OnUpdate() override;

  std::vector<engine::WeakNode> transBlade;
  int BladeNum = 0;
};

// One turret: Search every searchTime for a falling product, aim at one of
// its cubes (scattered by `offset`), turn to it at per_second_rotate, Shoot.
class BurstOnce : public engine::Component {
 public:
  static constexpr const char* kTypeName = "BurstOnce";

  // Binds the turret to a floor (again on every reuse of the weapon).
  virtual void OnStart(FloorView* view);
  void SetActive(bool active);
  void OnUpdate();
  void Search();
  void Init_Rotate(engine::Node* node, const glm::vec3& target);
  // True once the turn is complete.
  bool Rotate_Func(engine::Node* node);
  virtual void Shoot();

  engine::Node* Barrel() const { return transBarrel.Get(); }
  float Angle() const { return angle_; }

  float time = 0.0f;
  float searchTime = 2.0f;
  BurstWorkCdt burstworkCdt = BurstWorkCdt::Search;
  SearchCdt searchCdt = SearchCdt::None;
  FloorView* floorView = nullptr;
  bool Active = false;
  glm::vec3 EndPos{0.0f};
  engine::WeakNode transBarrel;
  glm::quat raw_rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat lookat_rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float per_second_rotate = 45.0f;
  float lerp_speed = 0.0f;
  float lerp_tm = 0.0f;
  float offset = 0.1f;

 protected:
  // The common set-up: the barrel at `barrelPath`, the search rhythm and mode.
  void Bind(FloorView* view, std::string_view barrelPath, float search, SearchCdt mode);

 private:
  float angle_ = 0.0f;  // of the turn under way, degrees
};

// A turret that fires a projectile ("Floor/<name>") from its aim node, but
// not while the factories slide past (it tries again the next frame).
class BurstShooter : public BurstOnce {
 public:
  void Shoot() override;

 protected:
  void BindShooter(FloorView* view, std::string_view barrelPath, float search, SearchCdt mode,
                   std::string_view aimPath, std::string_view projectile);

 private:
  engine::WeakNode aim_;
  std::string_view projectile_;
};

class BurstBoom final : public BurstShooter {
 public:
  static constexpr const char* kTypeName = "BurstBoom";
  void OnStart(FloorView* view) override;
};

class BurstArcs final : public BurstShooter {
 public:
  static constexpr const char* kTypeName = "BurstArcs";
  void OnStart(FloorView* view) override;
};

class BurstFire final : public BurstOnce {
 public:
  static constexpr const char* kTypeName = "BurstFire";
  void OnStart(FloorView* view) override;
};

class BurstRay final : public BurstOnce {
 public:
  static constexpr const char* kTypeName = "BurstRay";
  void OnStart(FloorView* view) override;
};

// The rotation that turns +z towards `direction` with +y kept up.
glm::quat LookRotation(const glm::vec3& direction);

// Makes the weapons' and their contact effects' components known to
// templates, before the first template naming them is read.
void RegisterSceneBehaviours(engine::ComponentRegistry& registry);

// Makes at the scene's start as many bombs, arcs and blasts as can be out at
// once, so a shot never waits on a template.
void PrewarmProjectiles();

}  // namespace game
