#include "game/scene/CameraViewMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "game/boot/Launch.h"
#include "game/core/Game.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/Send.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/economy/ProductInfo.h"
#include "game/features/ShopWindow.h"
#include "game/scene/MainWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// The reference portrait screen's centre, in pixels from the bottom left.
constexpr glm::vec2 kCentre{375.0f, 667.0f};
constexpr float kScreenHeight = 1334.0f;

// The floor numbers the camera announces, in order.
struct FloorListener {
  FloorListener() { subs.Add(SendType::CameraStopFloor, BroadcastCallBack::Of(this, &FloorListener::On)); }
  void On(const MsgArgs& args) { floors.push_back(ArgInt(args, 0)); }
  std::vector<std::int32_t> floors;
  Subscriptions subs;
};

// A started game with the scene: the camera rests at the bottom of the first
// factory's tower, no floor open yet.
class CameraViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g = test::MakeGame(dir.Path(), {.scene = true});
    Launch::Instance();
    g->Frame(0.0);
    ASSERT_TRUE(Launch::Instance().Started());
    // A player past the first drop's tap: the floors opened here drop
    // products, and the first would hold the camera for a tap.
    CurrencyMgr::Instance().SetClick(true);
  }

  static CameraViewMgr& Cam() { return CameraViewMgr::Instance(); }
  float CameraY() const { return g->MainCamera().GetNode()->Position().y; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) g->Frame(kFrame);
  }

  // The first `n` floors of the current factory open, as the unlock-all
  // view announces them.
  static void OpenFloors(FactoryInfo& factory, int n) {
    int opened = 0;
    for (auto& [id, floor] : factory.floorDic) {
      if (opened++ < n) floor->State = FloorState::Unlock;
    }
    Send::SendMsg(SendType::UnlockAllView);
  }
  static void OpenFloors(int n) { OpenFloors(*FactoryMgr::Instance().GetCurrentFactory(), n); }

  // The finger pressed at the screen's centre, moved `down` pixels down the
  // screen (up when negative) over three frames, then lifted.
  void Drag(float down) {
    engine::Pointer& pointer = g->Pointer();
    pointer.Press(kCentre);
    g->Frame(kFrame);
    for (int i = 1; i <= 3; ++i) {
      pointer.Move(kCentre - glm::vec2(0.0f, down * static_cast<float>(i) / 3.0f));
      g->Frame(kFrame);
    }
    pointer.Release(kCentre - glm::vec2(0.0f, down));
    g->Frame(kFrame);
  }

  test::TempDir dir;
  std::unique_ptr<Game> g;
};

TEST_F(CameraViewTest, StartsAtTheBottomOfTheTowerLookingForProductCubes) {
  EXPECT_EQ(Cam().defaultPos, Game::kMainCameraHome);
  EXPECT_FLOAT_EQ(Cam().targetPos.y, 6.5f);
  EXPECT_FLOAT_EQ(CameraY(), 6.5f);
  EXPECT_EQ(Cam().NameLayer, g->Physics().MaskOf({PhysicsLayers::ProMini}));
  EXPECT_NE(Cam().NameLayer, 0u);
  Frames(30);
  EXPECT_FLOAT_EQ(CameraY(), 6.5f);
}

TEST_F(CameraViewTest, HighestFollowsTheOpenFloorsAndAFullTowerStopsAtNine) {
  struct Case {
    int floors;
    float highest;
  };
  // 12 is the camera's authored height, 4.25 a floor.
  for (const Case c : {Case{1, 12.0f}, Case{2, 16.25f}, Case{9, 46.0f}, Case{10, 46.0f}}) {
    OpenFloors(c.floors);
    EXPECT_FLOAT_EQ(Cam().highest, c.highest) << c.floors << " floors";
  }
}

TEST_F(CameraViewTest, FloorNumberOfTheTargetIsAnnouncedOnlyWhenItChanges) {
  struct Case {
    float y;
    std::int32_t floor;
  };
  FloorListener heard;
  for (const Case c : {Case{7.8f, 0}, Case{7.825f, 0}, Case{12.0f, 0}, Case{12.1f, 1}, Case{16.4f, 2}}) {
    Cam().targetPos.y = c.y;
    Cam().nowFloorNum = -1;
    heard.floors.clear();
    Cam().GetNowFloorNum();
    EXPECT_EQ(Cam().nowFloorNum, c.floor) << c.y;
    EXPECT_EQ(heard.floors, std::vector<std::int32_t>{c.floor}) << c.y;
    Cam().GetNowFloorNum();
    EXPECT_EQ(heard.floors.size(), 1u) << "said again at " << c.y;
  }
}

TEST_F(CameraViewTest, DragMovesTheTargetFifteenPerScreenWithinTheTower) {
  OpenFloors(2);  // the top at 16.25
  Cam().targetPos.y = 6.5f;
  struct Case {
    float down;  // pixels the finger moves down the screen
    float target;
  };
  const Case cases[] = {
      {kScreenHeight * 0.2f, 9.5f},   // a fifth of the screen: 3 units up
      {-kScreenHeight * 0.1f, 8.0f},  // the finger up takes the camera down
      {kScreenHeight * 2.0f, 16.25f},
      {-kScreenHeight * 2.0f, 6.5f},
  };
  for (const Case& c : cases) {
    Drag(c.down);
    EXPECT_NEAR(Cam().targetPos.y, c.target, 1e-4f) << c.down;
  }
}

TEST_F(CameraViewTest, AMoveInTheFrameOfThePressCountsInFull) {
  OpenFloors(2);
  engine::Pointer& pointer = g->Pointer();
  pointer.Press(kCentre);
  pointer.Move(kCentre - glm::vec2(0.0f, kScreenHeight * 0.2f));
  g->Frame(kFrame);
  pointer.Release(kCentre - glm::vec2(0.0f, kScreenHeight * 0.2f));
  g->Frame(kFrame);
  EXPECT_NEAR(Cam().targetPos.y, 9.5f, 1e-4f);
}

TEST_F(CameraViewTest, CameraGlidesToTheTargetWithoutPassingIt) {
  OpenFloors(3);
  Drag(kScreenHeight * 2.0f);
  const float target = Cam().targetPos.y;
  ASSERT_FLOAT_EQ(target, 20.5f);
  float last = CameraY();
  for (int i = 0; i < 120; ++i) {
    g->Frame(kFrame);
    EXPECT_GE(CameraY(), last);
    EXPECT_LE(CameraY(), target);
    last = CameraY();
  }
  EXPECT_NEAR(CameraY(), target, 1e-3f);
}

TEST_F(CameraViewTest, ThreeOpenWindowsHoldTheCameraEvenMidGlide) {
  OpenFloors(3);
  Drag(kScreenHeight * 2.0f);
  ASSERT_LT(CameraY(), 20.0f);  // still on its way
  WindowMgr::Instance().OpenWindow<ShopWindow>();
  ASSERT_EQ(WindowMgr::Instance().OpenList().size(), 3u);
  const float held = CameraY();
  Frames(30);
  EXPECT_FLOAT_EQ(CameraY(), held);
  Drag(-kScreenHeight);
  EXPECT_FLOAT_EQ(Cam().targetPos.y, 20.5f);
  EXPECT_FLOAT_EQ(CameraY(), held);
  WindowMgr::Instance().CloseWindow<ShopWindow>();
  Frames(1);
  EXPECT_GT(CameraY(), held);
}

TEST_F(CameraViewTest, CameraSwitchedOffHoldsAndSaysSo) {
  OpenFloors(3);
  Cam().ShowCamera(false);
  EXPECT_FALSE(g->MainCamera().Enabled());
  EXPECT_FALSE(Cam().CanCtrl());
  Drag(kScreenHeight);
  EXPECT_FLOAT_EQ(Cam().targetPos.y, 6.5f);
  Cam().ShowCamera(true);
  EXPECT_TRUE(Cam().CanCtrl());
}

TEST_F(CameraViewTest, ClosestFlipsOnlyWhenMoreThanTwoFloorsBelowTheTop) {
  OpenFloors(4);  // the top at 24.75
  const std::uint64_t before = Send::SentCount(SendType::CameraClosetChange);
  struct Case {
    float y;
    bool closest;
    std::uint64_t sent;  // flips so far
  };
  for (const Case c : {Case{6.5f, true, 1}, Case{10.0f, true, 1}, Case{16.25f, false, 2}, Case{16.0f, true, 3}}) {
    Cam().targetPos.y = c.y;
    Frames(1);
    EXPECT_EQ(Cam().IsClosest, c.closest) << c.y;
    EXPECT_EQ(Send::SentCount(SendType::CameraClosetChange) - before, c.sent) << c.y;
  }
}

TEST_F(CameraViewTest, NewFloorAndTheNewFloorButtonTakeTheCameraToTheTop) {
  FloorListener heard;
  OpenFloors(3);
  Send::SendMsg(SendType::FloorUnlock);
  EXPECT_FLOAT_EQ(Cam().targetPos.y, 20.5f);
  EXPECT_EQ(heard.floors, std::vector<std::int32_t>{2});
  Cam().targetPos.y = 6.5f;
  Send::SendMsg(SendType::CameraToLastLockFloor);
  EXPECT_FLOAT_EQ(Cam().targetPos.y, 20.5f);
}

// The floors in view after a factory switch are those at the bottom of the
// new tower, though the camera said nothing new since it stood at the top of
// the old one.
TEST_F(CameraViewTest, FactorySwitchPutsTheCameraDownAndRunsTheFloorsThere) {
  FactoryMgr& factories = FactoryMgr::Instance();
  factories.UnlockAll();
  Send::SendMsg(SendType::UnlockAllView);
  Drag(kScreenHeight * 4.0f);
  ASSERT_EQ(Cam().nowFloorNum, 8);
  FactoryInfo* second = factories.GetFacotryInfoFromID(2);
  ASSERT_NE(second, nullptr);
  std::vector<FloorInfo*> floors;
  for (auto& [id, floor] : second->floorDic) floors.push_back(floor.get());
  ASSERT_GE(floors.size(), 3u);
  ASSERT_FALSE(floors[0]->canMove);

  FloorListener heard;
  factories.SetCurFactoryID(2);
  EXPECT_FLOAT_EQ(CameraY(), 6.5f);
  EXPECT_FLOAT_EQ(Cam().targetPos.y, 6.5f);
  EXPECT_EQ(heard.floors, std::vector<std::int32_t>{0});
  EXPECT_TRUE(floors[0]->canMove);
  EXPECT_TRUE(floors[1]->canMove);
  EXPECT_FALSE(floors[2]->canMove);
  Frames(10);
  EXPECT_FLOAT_EQ(CameraY(), 6.5f);  // no glide left over from the drag
}

// A product cube standing in front of the camera at the bottom of the tower,
// where a tap at the screen's centre finds it, and a product of the first
// floor falling (the one the wait asks the player to tap).
class FirstTapTest : public CameraViewTest {
 protected:
  void SetUp() override {
    CameraViewTest::SetUp();
    FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory();
    ASSERT_NE(factory, nullptr);
    floor = factory->floorDic.begin()->second.get();
    falling.State = ItemState::Physics;
    floor->productInfoList.push_back(&falling);
  }
  void TearDown() override { std::erase(floor->productInfoList, &falling); }

  void PlaceCube() {
    // On the ray through the screen's centre, 12 units out, however the
    // camera is turned.
    const engine::Node* eye = g->MainCamera().GetNode();
    engine::Node* cube = g->Scene().CreateNode("cube");
    cube->SetPosition(eye->Position() + eye->Rotation() * glm::vec3(0.0f, 0.0f, 12.0f));
    engine::ColliderDef def;
    def.node = cube;
    def.shape = engine::ShapeType::Box;
    def.layer = g->Physics().FindLayer(PhysicsLayers::ProMini);
    ASSERT_FALSE(g->Physics().CreateCollider(def).IsNull());
    Frames(1);  // the cast sees it from the next step on
  }
  FloorInfo* floor = nullptr;
  ProductInfo falling{"falling"};
  void Tap(glm::vec2 at) {
    g->Pointer().Press(at);
    g->Frame(kFrame);
    g->Pointer().Release(at);
    g->Frame(kFrame);
  }
};

TEST_F(FirstTapTest, WaitHoldsEverythingUntilATapFindsAProduct) {
  OpenFloors(3);
  Cam().targetPos.y = 6.5f;
  Frames(1);
  FloorListener heard;
  Send::SendMsg(SendType::FirstPhysics);
  EXPECT_TRUE(Cam().isWait);
  EXPECT_EQ(heard.floors, std::vector<std::int32_t>{-1});
  EXPECT_TRUE(FactoryMgr::Instance().CameraWait());

  Drag(kScreenHeight);
  EXPECT_FLOAT_EQ(Cam().targetPos.y, 6.5f);
  PlaceCube();
  Tap(kCentre + glm::vec2(300.0f, 0.0f));  // beside it
  EXPECT_TRUE(Cam().isWait);
  EXPECT_EQ(heard.floors, std::vector<std::int32_t>{-1});

  Tap(kCentre);
  EXPECT_FALSE(Cam().isWait);
  EXPECT_FALSE(FactoryMgr::Instance().CameraWait());
  // Announced though the camera's floor is the one it said before the wait.
  EXPECT_EQ(heard.floors, (std::vector<std::int32_t>{-1, 0}));
  Drag(kScreenHeight);
  EXPECT_GT(Cam().targetPos.y, 6.5f);
}

// With the product to tap gone there is nothing that could end the wait:
// it ends by itself, as a tap on the product would.
TEST_F(FirstTapTest, WaitEndsWhenNothingIsLeftToTap) {
  struct Case {
    const char* what;
    bool switchFactory;  // or else the product completes
  };
  for (const Case c : {Case{"factory switch", true}, Case{"product gone", false}}) {
    falling.State = ItemState::Physics;
    Send::SendMsg(SendType::FirstPhysics);
    Frames(3);
    ASSERT_TRUE(Cam().isWait) << c.what;  // the falling product holds it
    FloorListener heard;
    if (c.switchFactory) {
      Send::SendMsg(SendType::FactoryChange);
    } else {
      falling.State = ItemState::None;
      Frames(1);
    }
    EXPECT_FALSE(Cam().isWait) << c.what;
    EXPECT_FALSE(FactoryMgr::Instance().CameraWait()) << c.what;
    EXPECT_EQ(heard.floors, std::vector<std::int32_t>{0}) << c.what;
  }
}

TEST_F(FirstTapTest, TapOutsideTheWaitNeedsNoProduct) {
  OpenFloors(3);
  FloorListener heard;
  Tap(kCentre);
  EXPECT_FALSE(Cam().isWait);
  EXPECT_EQ(heard.floors, std::vector<std::int32_t>{0});
}

// A game with no tower started: the camera's manager alone, on a screen and
// at a height chosen per case.
class CameraInitTest : public ::testing::Test {
 protected:
  void SetUp() override { g = test::MakeGame(dir.Path(), {.scene = true}); }
  test::TempDir dir;
  std::unique_ptr<Game> g;
};

TEST_F(CameraInitTest, LensFollowsTheScreenShape) {
  struct Case {
    int width, height;
    float fov;
  };
  const Case cases[] = {
      {1080, 1920, Game::kMainCameraFieldOfView},  // 0.5625 keeps the scene's lens
      {1536, 2048, 44.0f},                         // 0.75, a tablet
      {1080, 2340, 66.0f},                         // about 0.46, a tall phone
      {700, 1000, Game::kMainCameraFieldOfView},   // exactly 0.7 keeps it
      {500, 1000, 66.0f},                          // exactly 0.5 widens
      {1000, 700, 44.0f},                          // a landscape window
  };
  for (const Case& c : cases) {
    g->MainCamera().SetFieldOfView(Game::kMainCameraFieldOfView);
    g->SetScreen({c.width, c.height});
    CameraViewMgr::Instance().Init();
    EXPECT_FLOAT_EQ(g->MainCamera().FieldOfView(), c.fov) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(CameraViewMgr::Instance().fieldView, Game::kMainCameraFieldOfView);
  }
}

// A camera placed low enough that a tower with no floor open would have its
// top below the lowest drag height.
TEST_F(CameraInitTest, NoFloorOpenKeepsTheDragWithinTheTowersBottom) {
  g->MainCamera().GetNode()->SetPosition({0.0f, 9.0f, -12.0f});
  CameraViewMgr& cam = CameraViewMgr::Instance();
  cam.Init();
  EXPECT_FLOAT_EQ(cam.highest, 6.5f);
  engine::Pointer& pointer = g->Pointer();
  for (const float down : {kScreenHeight, -kScreenHeight}) {
    pointer.Press(kCentre);
    cam.Update();
    g->Frame(kFrame);
    pointer.Move(kCentre - glm::vec2(0.0f, down));
    cam.Update();
    EXPECT_FLOAT_EQ(cam.targetPos.y, 6.5f) << down;
    pointer.Release(kCentre);
    g->Frame(kFrame);
  }
  Send::SendMsg(SendType::CameraToLastLockFloor);
  EXPECT_FLOAT_EQ(cam.targetPos.y, 6.5f);
}

TEST_F(CameraInitTest, NoCameraToSwitchIsLogged) {
  CameraViewMgr::Instance().ShowCamera(false);
  EXPECT_TRUE(g->MainCamera().Enabled());
  EXPECT_EQ(g->Log().Count("m_camera is not find"), 1u);
}

}  // namespace
}  // namespace game
