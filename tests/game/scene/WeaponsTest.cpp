// The floors' weapons: how many turrets or blades a level shows, how a
// turret turns and aims, and a cutter that turns as fast at any frame rate.
#include "game/scene/ContactEffects.h"
#include "game/scene/Weapons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/ObjectPool.h"
#include "game/scene/FloorView.h"
#include "tests/game/scene/TowerTestSupport.h"

namespace game::scene_test {
namespace {

class WeaponsTest : public TowerTest {
 protected:
  // A weapon root with `parts` children under "Blade", each turret with a
  // "barrel" and a "sprinkler".
  template <class Ctrl>
  Ctrl& MakeWeapon(int parts) {
    engine::Node* root = g->Scene().CreateNode("Weapon");
    engine::Node* blade = root->AddChild("Blade");
    for (int i = 0; i < parts; ++i) {
      engine::Node* part = blade->AddChild("Part_" + std::to_string(i));
      part->AddChild("barrel");
      part->AddChild("sprinkler");
    }
    return *root->AddComponent<Ctrl>();
  }
  static int Shown(const engine::Node& root) {
    int shown = 0;
    for (const auto& part : root.Find("Blade")->Children()) shown += part->ActiveSelf() ? 1 : 0;
    return shown;
  }
  // A bare turret of kind T whose barrel stands at `at` facing +z.
  template <class T>
  T& MakeTurret(const glm::vec3& at, FloorView* floor = nullptr) {
    engine::Node* turret = g->Scene().CreateNode("Turret");
    turret->AddChild("barrel")->SetPosition(at);
    turret->AddChild("sprinkler")->SetPosition(at);
    T* once = turret->AddComponent<T>();
    once->OnStart(floor);
    return *once;
  }
};

// Turret 0 always, then one more per 25 / BladeNum levels; the cutter's
// blades follow the same rule.
TEST_F(WeaponsTest, TheFloorLevelDecidesHowManyPartsShow) {
  const struct {
    int parts;
    int level;
    int shown;
  } cases[] = {{4, 1, 1},  {4, 8, 1},  {4, 9, 2},  {4, 16, 2}, {4, 17, 3}, {4, 24, 3},
               {4, 25, 4}, {1, 1, 1},  {1, 25, 1}, {2, 24, 1}, {2, 25, 2}};
  for (const auto& c : cases) {
    BurstMonoCtrl& burst = MakeWeapon<BurstMonoCtrl>(c.parts);
    burst.OnStart();
    EXPECT_EQ(burst.BladeNum, c.parts - 1);
    burst.SetModelView(c.level);
    EXPECT_EQ(Shown(*burst.GetNode()), c.shown) << c.parts << " turrets, level " << c.level;
    for (std::size_t i = 0; i < burst.burstOnces.size(); ++i)
      EXPECT_EQ(burst.burstOnces[i]->Active, static_cast<int>(i) < c.shown) << "turret " << i;
    CutMonoCtrl& cut = MakeWeapon<CutMonoCtrl>(c.parts);
    cut.OnStart();
    cut.SetModelView(c.level);
    EXPECT_EQ(Shown(*cut.GetNode()), c.shown) << c.parts << " blades, level " << c.level;
  }
}

// A reused weapon keeps its turrets and rebinds them to the new floor.
TEST_F(WeaponsTest, ASecondStartRebindsTheSameTurrets) {
  Open(Floor(1, 1));
  FloorView* floor = ShownFloor(1);
  ASSERT_NE(floor, nullptr);
  BurstMonoCtrl& burst = MakeWeapon<BurstMonoCtrl>(3);
  burst.OnStart();
  const std::vector<BurstOnce*> first = burst.burstOnces;
  burst.SetFloorView(floor);
  burst.OnStart();
  EXPECT_EQ(burst.burstOnces, first);
  for (BurstOnce* once : burst.burstOnces) EXPECT_EQ(once->floorView, floor);
}

// At 45° a second a quarter turn takes 2 s, ending exactly on the target.
TEST_F(WeaponsTest, AQuarterTurnLastsTwoSeconds) {
  BurstOnce& once = MakeTurret<BurstOnce>(glm::vec3(0.0f, 1.0f, 0.0f));
  engine::Node* barrel = once.Barrel();
  once.Init_Rotate(barrel, glm::vec3(5.0f, 1.0f, 0.0f));
  EXPECT_NEAR(once.Angle(), 90.0f, 1e-3f);
  EXPECT_EQ(barrel->Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << "the turn starts where the barrel was";
  int frames = 0;
  bool done = false;
  while (!done && frames < 100) {
    g->Frame(0.1);
    done = once.Rotate_Func(barrel);
    ++frames;
    if (frames == 10) {
      const glm::vec3 half = barrel->Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
      EXPECT_NEAR(glm::degrees(std::atan2(half.x, half.z)), 45.0f, 1e-2f) << "halfway after 1 s";
    }
  }
  EXPECT_EQ(frames, 20);
  const glm::vec3 facing = barrel->Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(facing.x, 1.0f, 1e-5f);
  EXPECT_NEAR(facing.z, 0.0f, 1e-5f);
}

// No turn to make completes on the next step, even in a frame of no time.
TEST_F(WeaponsTest, ATurnOfNoAngleCompletesInAZeroFrame) {
  BurstOnce& once = MakeTurret<BurstOnce>(glm::vec3(0.0f));
  engine::Node* barrel = once.Barrel();
  once.Init_Rotate(barrel, glm::vec3(0.0f, 0.0f, 3.0f));
  EXPECT_EQ(once.Angle(), 0.0f);
  g->Frame(0.0);
  once.burstworkCdt = BurstWorkCdt::Rot;
  once.OnUpdate();
  EXPECT_EQ(once.burstworkCdt, BurstWorkCdt::Shoot);
  EXPECT_FALSE(std::isnan(once.lerp_tm));
  const glm::quat q = barrel->Rotation();
  EXPECT_FALSE(std::isnan(q.w) || std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z));
}

// The arc turret aims level at its own height; the plain one at the cube,
// within the scatter.
TEST_F(WeaponsTest, AnArcTurretAimsAtItsBarrelsHeight) {
  Open(Floor(1, 1));
  FloorView* floor = ShownFloor(1);
  ASSERT_NE(floor, nullptr);
  int frames = 0;
  while (!floor->GetProduct() && frames++ < 1200) g->Frame(kFrame);
  ProductView* product = floor->GetProduct();
  ASSERT_NE(product, nullptr) << "no product fell";
  const float barrelY = 57.0f;
  BurstArcs& arcs = MakeTurret<BurstArcs>(glm::vec3(0.0f, barrelY, 0.0f), floor);
  arcs.Search();
  EXPECT_EQ(arcs.burstworkCdt, BurstWorkCdt::Rot);
  EXPECT_EQ(arcs.EndPos.y, barrelY);
  BurstOnce& plain = MakeTurret<BurstOnce>(glm::vec3(0.0f, barrelY, 0.0f), floor);
  plain.Search();
  EXPECT_EQ(plain.burstworkCdt, BurstWorkCdt::Rot);
  EXPECT_LT(plain.EndPos.y, barrelY - 10.0f) << "aimed at the product, not level";
}

// A bomb turret ready to fire holds its shot while the factories slide
// past and fires once the slide is over.
TEST_F(WeaponsTest, ABombTurretHoldsItsShotDuringAFactorySlide) {
  Open(Floor(1, 1));
  FloorView* floor = ShownFloor(1);
  ASSERT_NE(floor, nullptr);
  engine::Node* turret = g->Scene().CreateNode("Turret");
  turret->AddChild("barrel")->AddChild("shoot")->AddChild("Sphere");
  BurstBoom& boom = *turret->AddComponent<BurstBoom>();
  boom.OnStart(floor);
  boom.burstworkCdt = BurstWorkCdt::Shoot;
  boom.EndPos = glm::vec3(0.0f, 0.0f, 1.0f);
  Mgr().NextFactor(true);
  ASSERT_TRUE(Mgr().InChange());
  boom.OnUpdate();
  EXPECT_EQ(boom.burstworkCdt, BurstWorkCdt::Shoot);
  EXPECT_EQ(ProjectilesInFlight(g->Scene()), 0u);
  int frames = 0;
  while (Mgr().InChange() && frames++ < 600) g->Frame(kFrame);
  boom.OnUpdate();
  EXPECT_EQ(boom.burstworkCdt, BurstWorkCdt::Search);
  EXPECT_EQ(ProjectilesInFlight(g->Scene()), 1u);
}

// 120° a second about the cutter's up axis, whatever the frame rate.
TEST_F(WeaponsTest, TheCutterTurnsAsFarInASecondAtAnyFrameRate) {
  const auto yaw = [](const CutMonoCtrl& cut) {
    const glm::vec3 facing = cut.GetNode()->LocalRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(facing.y, 0.0f, 1e-5f);
    return glm::degrees(std::atan2(facing.x, facing.z));
  };
  for (const int fps : {60, 240}) {
    CutMonoCtrl& cut = MakeWeapon<CutMonoCtrl>(2);
    cut.OnStart();
    for (int i = 1; i <= fps; ++i) {
      g->Frame(1.0 / fps);
      cut.OnUpdate();
      // Halfway too: a whole second of a fixed step per frame could come
      // round to the same place by a full turn.
      if (i == fps / 2) {
        EXPECT_NEAR(yaw(cut), 60.0f, 0.05f) << fps << " fps, 0.5 s";
      }
    }
    EXPECT_NEAR(yaw(cut), 120.0f, 0.05f) << fps << " fps, 1 s";
  }
}

}  // namespace
}  // namespace game::scene_test
