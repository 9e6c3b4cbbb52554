#pragma once
// A free piece broken off a product: a small cube of one colour
// ("Mini/mini_N"). It first falls and rolls under physics, pulled towards
// its floor's collection point; reaching that height it is admitted to the
// collection line (one every 0.05 s) or dropped. An admitted piece follows
// a timed path out of the floor and down the factory's collection anchors
// to the money pile, where every fifth arrival adds a bill. Pieces are only
// pictures: the coins were credited by the floor model.
#include <cstdint>
#include <map>

#include <glm/glm.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Node.h"
#include "game/economy/MiniProMgr.h"
#include "game/scene/ProductView.h"

namespace game {

enum class MiniCdt : std::int32_t { None = 0, Absorb, FinalPre, Final, Start, Mid, Pyhsics, Rec };
enum class MiniPosCdt : std::int32_t { Absorb = 0, FinalPre, Final, Start, Mid, Pyhsics, Rec };

class MiniMonoCtrl final : public engine::Component, public IMiniMonoCtrl {
 public:
  static constexpr const char* kTypeName = "MiniMonoCtrl";
  // A piece that has not reached its collection height by then is let go.
  static constexpr float kAbsorbLimit = 10.0f;

  // The piece on `node`, made there when missing.
  static MiniMonoCtrl& On(engine::Node& node);

  // Set-up where the piece is now, from its floor's and its factory's anchors.
  void OnStart(const FloorPosMap* dicFloorPos, const FactoryPosMap* dicFacPos);
  void AddDic(MiniPosCdt at, const glm::vec3& position) { DicPos[at] = position; }
  void UsePyhsics(bool active);
  void Recycle() override;
  void Update() override;

  engine::BodyId Rigidbody() const { return rigidbody; }

  MiniCdt miniCdt = MiniCdt::None;
  float time = 0.0f;
  float FloorTimeInit = 0.75f;
  float toStartTime = 0.0f;
  glm::vec3 StartPos{0.0f};
  bool usePhyscis = false;
  std::map<MiniPosCdt, glm::vec3> DicPos;
  float StartOffset = 0.23f;
  float MidOffset = 0.2f;
  float RecOffset = 0.75f;

 private:
  void EnsureCollider();
  void Next(MiniCdt state);
  void Absorb();
  void Arrive();

  engine::ColliderId boxCollider;
  engine::BodyId rigidbody;
};

}  // namespace game
