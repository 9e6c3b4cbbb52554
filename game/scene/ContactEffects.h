#pragma once
// What happens when something of a weapon, or the floor itself, touches the
// cubes of a falling product (layer "ProMini") or a free piece (layer
// "Mini"): a touched cube breaks off (BreakCube), a piece is pushed away
// from the source. Contacts with any other layer are ignored.
//
// Every push and twist lasts one physics step (AddStepForce,
// AddStepTorque): a piece gets one kick per push, never a thruster that
// stays on.
//
// The projectiles (the arc "Floor/Arcs" and the bomb "Floor/Sphere") fly a
// straight line at moveSpeed from the turret's aim node and go back to the
// pool when they leave their floor's box or the factory changes; the bomb
// explodes on its first solid contact too, and at most once per flight.
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Node.h"
#include "game/core/Send.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class FloorView;

// The faces of a floor's box.
enum class Dir : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3, Forward = 4, Backward = 5 };

// The colliders touching a volume, on one layer, in the order they came.
using ColliderList = std::vector<engine::ColliderId>;

class BurstCollisionMonoCtrl : public engine::Component, public engine::ContactListener {
 public:
  // The projectile on `shot`, the kind `projectile` names ("Sphere" a bomb,
  // anything else an arc) made there when the template carries none.
  static BurstCollisionMonoCtrl& On(engine::Node& shot, std::string_view projectile);

  void Awake() override;
  // Called by the firing turret right after placing the projectile.
  virtual void OnStart(FloorView* floorView, const glm::vec3& endPos);
  void Update() override;
  virtual void Recycle();
  // Whether `p` lies inside the open box of the floor (a face counts as out).
  bool InBox(const glm::vec3& p) const;

  int NameLayerPro = -1;
  int NameLayerMini = -1;
  ColliderList collidersPro;
  ColliderList collidersMini;
  glm::vec3 EndPos{0.0f};
  glm::vec3 dir{0.0f};
  float force = 0.0f;
  float moveSpeed = 2.0f;
  std::map<Dir, float> DicDir;

 protected:
  // The frame's work after the flight, while the projectile is still out.
  virtual void AfterMove() {}
  // Back to the pool, unless it is there already.
  void ReturnToPool();

 private:
  void OnFactoryChange(const MsgArgs& args);

  Subscriptions subscriptions_;
};

class ArcsCollisionMonoCtrl final : public BurstCollisionMonoCtrl {
 public:
  static constexpr const char* kTypeName = "ArcsCollisionMonoCtrl";
  static constexpr std::string_view kProjectile = "Arcs";
  static constexpr float kForce = 50.0f;
  static constexpr float kSweep = 0.5f;

  void Awake() override;
  void OnTriggerEnter(const engine::Contact& contact) override;
  void OnTriggerExit(const engine::Contact& contact) override;

  float time = 0.0f;

 protected:
  void AfterMove() override;
};

class BoomCollisionMonoCtrl final : public BurstCollisionMonoCtrl {
 public:
  static constexpr const char* kTypeName = "BoomCollisionMonoCtrl";
  static constexpr std::string_view kProjectile = "Sphere";
  static constexpr float kForce = 150.0f;
  static constexpr float kEffectSeconds = 1.0f;

  void OnStart(FloorView* floorView, const glm::vec3& endPos) override;
  void OnTriggerEnter(const engine::Contact& contact) override;
  void OnTriggerExit(const engine::Contact& contact) override;
  void OnCollisionEnter(const engine::Contact& contact) override;
  void Recycle() override;
  // Breaks and pushes what is inside, shows the blast, goes back to the
  // pool; once per flight.
  void Boom();

  bool Use = false;
};

// The flame volume of a fire turret (and the beam of a ray turret).
class FireCollisionMonoCtrl final : public engine::Component, public engine::ContactListener {
 public:
  static constexpr const char* kTypeName = "FireCollisionMonoCtrl";
  static constexpr float kForce = 200.0f;
  static constexpr float kSweep = 0.5f;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(const engine::Contact& contact) override;
  void OnTriggerExit(const engine::Contact& contact) override;

  int NameLayer = -1;
  int NameLayerMini = -1;
  ColliderList collidersMini;
  float force = kForce;
  float time = 0.0f;
};

// A blade of a cutter.
class CutCollisionMonoCtrl final : public engine::Component, public engine::ContactListener {
 public:
  static constexpr const char* kTypeName = "CutCollisionMonoCtrl";
  static constexpr float kCubeTorque = 400.0f;
  static constexpr float kPieceTorque = 200.0f;

  void Awake() override;
  void OnCollisionEnter(const engine::Contact& contact) override;

  int NameLayer = -1;
  int NameLayerMini = -1;
};

// The floor's own breaker on "Block" and the "CubeFloor" panels: a product
// lying against them loses the touching cubes every cutTime of running
// floor time. The floor view calls OnUpdate while the floor runs.
class FloorCollisionMonoCtrl final : public engine::Component, public engine::ContactListener {
 public:
  static constexpr const char* kTypeName = "FloorCollisionMonoCtrl";

  void Awake() override;
  void OnCollisionEnter(const engine::Contact& contact) override;
  void OnCollisionExit(const engine::Contact& contact) override;
  void OnUpdate();

  int NameLayer = -1;
  ColliderList collidersPro;
  float time = 0.0f;
  float cutTime = 2.0f;
};

// Pushes the piece of `collider` away from `source` with `force`, for one
// step; nothing when the collider has no body.
void PushPiece(engine::ColliderId collider, const glm::vec3& source, float force);

// Bombs and arcs in flight: they fly at the top of the scene.
std::size_t ProjectilesInFlight(engine::Scene& scene);

void RegisterContactEffects(engine::ComponentRegistry& registry);

}  // namespace game
