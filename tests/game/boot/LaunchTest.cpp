// Start-up sequence, the state switch, the tick gate, the play-time clock and
// the save-on-leave handlers.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <limits>

#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRoot.h"
#include "game/boot/GameStateMgr.h"
#include "game/boot/Launch.h"
#include "game/core/TimeMgr.h"
#include "game/core/LocalSave.h"
#include "game/core/Send.h"
#include "game/data/Enums.h"
#include "game/economy/CurrencyMgr.h"
#include "game/ui/MsgTipWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

class LaunchTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  engine::VirtualClock* clock = nullptr;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path(), {}, &clock);
};

TEST_F(LaunchTest, StartUpRunsToTheMainStateOnTheFirstFrame) {
  Launch::Instance();
  EXPECT_EQ(g->Log().Count(" Launch Awake Begin......"), 1u);
  EXPECT_EQ(g->Log().Count(" QnFrameWork Version:0.2.1"), 1u);
  EXPECT_EQ(g->Log().Count(" Factory Version:1.1.7"), 1u);
  EXPECT_FALSE(g->ScreenSleep());
  // Nothing runs before the bootstrap's first frame.
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::None);
  EXPECT_EQ(BattleMgr::Instance().state, BattleState::Wait);

  g->Frame(1.0 / 60);
  EXPECT_TRUE(Launch::Instance().Started());
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
  EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Loading);
  EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
  EXPECT_EQ(WindowMgr::Instance().OpenList(), (std::vector<std::string>{"MainWindow", "TopDataWindow"}));
  EXPECT_EQ(Send::Instance().SentCount(SendType::CameraStopFloor), 1u);
  // The loading window was opened and closed again by the switch to Main.
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("LoadingWindow"));
  EXPECT_EQ(g->Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(LaunchTest, SecondBootstrapDestroysItselfWithAWarning) {
  Launch::Instance();
  engine::Node* other = g->Scene().CreateNode("Other");
  other->AddComponent<Launch>();
  EXPECT_EQ(g->Log().Count("has instance destory Launch"), 1u);
  EXPECT_EQ(g->Scene().Root().Find("Other"), nullptr);
  EXPECT_NE(g->Scene().Root().Find("Launch"), nullptr);
}

TEST_F(LaunchTest, SwitchingToTheCurrentStateLogsAndStillReopens) {
  GameStateMgr& states = GameStateMgr::Instance();
  states.SwitchState(GameState::Loading);
  EXPECT_TRUE(WindowMgr::Instance().IsOpen("LoadingWindow"));
  states.SwitchState(GameState::Loading);
  EXPECT_EQ(g->Log().Count("The Same State, Please Check Code"), 1u);
  EXPECT_EQ(states.preState, GameState::Loading);
  EXPECT_EQ(WindowMgr::Instance().OpenList(), std::vector<std::string>{"LoadingWindow"});

  states.SwitchState(static_cast<GameState>(9));
  EXPECT_EQ(g->Log().Count("Undefined:"), 1u);
  EXPECT_TRUE(WindowMgr::Instance().OpenList().empty());
}

TEST_F(LaunchTest, LeavingTheAppSavesAndTwoSavesAreHarmless) {
  Launch::Instance();
  g->Frame(1.0 / 60);
  Send& bus = Send::Instance();
  g->Focus(false);
  EXPECT_EQ(bus.SentCount(SendType::SaveGame), 1u);
  g->Pause(true);
  EXPECT_EQ(bus.SentCount(SendType::SaveGame), 2u);
  g->Pause(false);
  g->Focus(true);
  EXPECT_EQ(bus.SentCount(SendType::SaveGame), 2u);
  g->Quit();
  EXPECT_EQ(bus.SentCount(SendType::SaveGame), 3u);
}

// A file size limit stands in for a full disk. The player hears once that
// saving fails, plays on, and hears it again only after saving had worked
// in between. Run in a child: the limit is the whole process's.
TEST_F(LaunchTest, SavingThatFailsIsToldOnceAndThePlayGoesOn) {
  Launch::Instance();
  g->Frame(1.0 / 60);
  g->Quit();  // folds the journal, so the limit below bites on the next commit
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit full{0, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &full);
    auto tips = [] { return MsgTipWindow::LastShown().value_or(""); };
    CurrencyMgr::Instance().AddCoin(100000);
    g->Frame(1.0 / 60);  // this frame's commit fails
    g->Frame(1.0 / 60);  // the next frame tells it
    if (tips() != Launch::kSavingFailedTip) ::_exit(10);
    MsgTipWindow::ShowTip("other");
    CurrencyMgr::Instance().AddCoin(1);
    g->Frame(1.0 / 60);
    g->Frame(1.0 / 60);
    if (tips() != "other") ::_exit(11);  // still failing: not told again
    const rlimit room{RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &room);
    g->Frame(1.0 / 60);
    g->Frame(1.0 / 60);
    if (g->Store().SavingFails()) ::_exit(12);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: not told, 11: told twice, 12: no retry";
}

struct Recorder {
  std::vector<MsgArgs> got;
  void MissionValueAdd(const MsgArgs& args) { got.push_back(args); }
};

TEST_F(LaunchTest, PlayTimeCountsWholeMinutesOfIncome) {
  Recorder rec;
  Send::RegisterMsg(SendType::MissionValueAdd, BroadcastCallBack::Of(&rec, &Recorder::MissionValueAdd));
  TimeMgr& time = TimeMgr::Instance();
  time.Init();

  time.Count(30.0, 0.0);  // no income: nothing counts
  EXPECT_FLOAT_EQ(time.CountTime(), 0.0f);
  time.Count(59.9, 5.0);
  time.Count(10.0, 0.0);  // the part-minute survives a stretch without income
  EXPECT_EQ(time.CountMinute(), 0);
  time.Count(0.2, 5.0);
  EXPECT_EQ(time.CountMinute(), 1);
  EXPECT_EQ(LocalSave::GetInt("CountMinute", 0), 1);

  time.Count(150.0, 5.0);  // a long frame adds one minute, the rest is dropped
  EXPECT_EQ(time.CountMinute(), 2);
  EXPECT_FLOAT_EQ(time.CountTime(), 0.0f);

  ASSERT_EQ(rec.got.size(), 2u);
  EXPECT_EQ(ArgEnum<MissionType>(rec.got[0], 0), MissionType::PlayTime);
  EXPECT_EQ(ArgDouble(rec.got[0], 1), 1.0);
  EXPECT_EQ(ArgInt(rec.got[0], 2), 0);

  TimeMgr::Instance().SetCountMinute(7);
  {
    // One game owns its save: a second one on it is refused, not let in.
    auto g2 = test::MakeGame(dir.Path());
    EXPECT_EQ(g2->Store().Status().start, engine::StoreStatus::Start::Refused);
    EXPECT_EQ(g2->Log().Count("this save is open in another Cubeworks"), 1u);
  }
  g.reset();
  g = test::MakeGame(dir.Path());
  TimeMgr::Instance().Init();
  EXPECT_EQ(TimeMgr::Instance().CountMinute(), 7);
}

TEST_F(LaunchTest, TimeStampsRoundHalvesToEven) {
  clock->SetWall(1000.5);
  EXPECT_EQ(TimeMgr::GetTimeStamp(true), 1000);
  clock->SetWall(1001.5);
  EXPECT_EQ(TimeMgr::GetTimeStamp(true), 1002);
  clock->SetWall(1000.25);
  EXPECT_EQ(TimeMgr::GetTimeStamp(false), 1000250);
}

TEST_F(LaunchTest, AWallClockPastTheIntegerRangeGivesTheEndStamp) {
  constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double wall;
    std::int64_t seconds;
    std::int64_t millis;
  } cases[] = {
      {1767225600.4, 1767225600, 1767225600400},
      {1e16, 10000000000000000, kMax64},  // milliseconds leave the range first
      {9.3e18, kMax64, kMax64},
      {-9.3e18, kMin64, kMin64},
      {kInf, kMax64, kMax64},
  };
  for (const auto& c : cases) {
    clock->SetWall(c.wall);
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), c.seconds) << c.wall;
    EXPECT_EQ(TimeMgr::GetTimeStamp(false), c.millis) << c.wall;
  }
}

TEST_F(LaunchTest, StartUpScalesEveryInterfaceLayerForTheScreen) {
  struct Case { int w, h; float want; };
  for (Case c : {Case{1242, 2688, 0.3f}, Case{1080, 1920, 0.5f}, Case{1920, 1080, 1.0f}}) {
    test::TempDir d;
    auto game = test::MakeGame(d.Path());
    game->SetScreen({c.w, c.h});
    engine::ui::UIRoot* root = &game->Ui();  // the Game's own root
    for (auto layer : {engine::ui::UILayer::Normal, engine::ui::UILayer::Modal, engine::ui::UILayer::Tips,
                       engine::ui::UILayer::System}) {
      root->Layer(layer)->GetComponent<engine::ui::CanvasScaler>()->SetMatch(0.5f);
    }
    StartGame();
    game->Frame(0.0);
    for (auto layer : {engine::ui::UILayer::Normal, engine::ui::UILayer::Modal, engine::ui::UILayer::Tips,
                       engine::ui::UILayer::System}) {
      EXPECT_FLOAT_EQ(root->Layer(layer)->GetComponent<engine::ui::CanvasScaler>()->Match(), c.want)
          << c.w << "x" << c.h;
    }
  }
}

// F11 on a landscape monitor and back: the layers follow each new screen, and
// a screen without a rule gets the authored factor back, not the last one.
TEST_F(LaunchTest, ANewScreenSizeScalesTheLayersAgainFromTheirAuthoredFactor) {
  test::TempDir d;
  auto game = test::MakeGame(d.Path());
  engine::ui::CanvasScaler* normal =
      game->Ui().Layer(engine::ui::UILayer::Normal)->GetComponent<engine::ui::CanvasScaler>();
  normal->SetMatch(0.5f);
  game->SetScreen({720, 1280});
  StartGame();
  game->Frame(0.0);
  EXPECT_FLOAT_EQ(normal->Match(), 0.5f);
  struct Step { int w, h; float want; };
  for (Step s : {Step{1920, 1080, 1.0f}, Step{720, 1280, 0.5f}, Step{750, 1334, 0.0f}}) {
    game->SetScreen({s.w, s.h});
    game->Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(normal->Match(), s.want) << s.w << "x" << s.h;
  }
}

TEST(CanvasMatch, KnownScreensHaveTheirFactorOthersKeepTheAuthoredOne) {
  struct Case { int w, h; float want; };
  for (Case c : {Case{750, 1334, 0.0f}, Case{1242, 2688, 0.3f}, Case{1242, 2208, 0.3f},
                 Case{2048, 2732, 1.0f}, Case{1080, 1920, 0.5f}, Case{1920, 1080, 1.0f}, Case{800, 1000, 1.0f},
                 Case{750, 1000, 0.5f}}) {
    EXPECT_FLOAT_EQ(CanvasMatchFor(c.w, c.h, 0.5f), c.want) << c.w << "x" << c.h;
  }
}

TEST(CanvasMatch, TheWholePortraitLayoutFitsALandscapeScreen) {
  struct Case { int w, h; };
  for (Case c : {Case{1920, 1080}, Case{1280, 720}, Case{1000, 1000}, Case{2560, 1080}}) {
    engine::Scene scene;
    auto* root = scene.CreateNode("UIRootTwoD")->AddComponent<engine::ui::UIRoot>();
    auto* layer = root->Layer(engine::ui::UILayer::Normal);
    layer->GetComponent<engine::ui::CanvasScaler>()->SetMatch(CanvasMatchFor(c.w, c.h, 0.0f));
    root->SetScreenSize({static_cast<float>(c.w), static_cast<float>(c.h)});
    const glm::vec2 units = layer->GetComponent<engine::ui::Canvas>()->Size();
    EXPECT_GE(units.x, 750.0f - 0.01f) << c.w << "x" << c.h << ": the layout's width fits";
    EXPECT_GE(units.y, 1334.0f - 0.01f) << c.w << "x" << c.h << ": and its height";
  }
}

// Whatever the scene switch, start-up rests the main camera at the bottom of
// the tower, and the bootstrap ticks before the interface and the camera.
TEST(LaunchView, StartUpRestsTheCameraAtTheBottomOfTheTowerAndTicksFirst) {
  for (bool scene : {false, true}) {
    SCOPED_TRACE(scene ? "scene on" : "scene off");
    test::TempDir d;
    auto game = test::MakeGame(d.Path(), {.scene = scene});
    EXPECT_FLOAT_EQ(game->MainCamera().GetNode()->Position().y, Game::kMainCameraHome.y);
    Launch& launch = StartGame();
    game->Frame(0.0);
    ASSERT_TRUE(launch.Started());
    // 12 - 5.5: where the camera's lowest target and lowest drag height meet.
    EXPECT_FLOAT_EQ(game->MainCamera().GetNode()->Position().y, 6.5f);
    EXPECT_LT(launch.GetNode()->SiblingIndex(), game->Ui().GetNode()->SiblingIndex());
    EXPECT_LT(launch.GetNode()->SiblingIndex(), game->MainCamera().GetNode()->SiblingIndex());
    for (int i = 0; i < 10; ++i) game->Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(game->MainCamera().GetNode()->Position().y, 6.5f) << "nothing moves it yet";
  }
}

}  // namespace
}  // namespace game
