// The flying bonus on the shipped templates: the balloon the main screen
// shows while a bonus is out, its flight, and the bonus window's widgets for
// each kind of offer with the one button that earns it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Send.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyActions.h"
#include "game/economy/FactoryMgr.h"
#include "game/features/FlyRewardProxy.h"
#include "game/features/FlyRewardWindow.h"
#include "game/services/AdManager.h"
#include "game/services/AdNetwork.h"
#include "game/services/AdsHandler.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

// Plays the flying bonus through the widgets of a started game, from the message that sends it out
// to the reward landing in the economy. SetUp opens the free floor so that income is above zero,
// and AdsReady installs a local ad network for the tests that open the window themselves. The
// static helpers look up a node under the window's root at each call, so the window has to be
// opened before they are used. Two tests open it directly with a chosen offer; the other two send
// ShowFlyReward and follow the balloon while Frames moves time on.
class FlyRewardWindowTest : public test::StartedGameTest {
 protected:
  void SetUp() override {
    // A fatal failure inside the base set-up returns only from that function, so it is caught here
    // before the steps below touch a game that did not start.
    ASSERT_NO_FATAL_FAILURE(StartedGameTest::SetUp());
    ASSERT_TRUE(EconomyActions::OnUnlockClick());  // the free first floor: some income to offer
    Frames(2, 0.5);
    ASSERT_GT(FactoryMgr::Instance().FactorysPerSecondIncome, 0.0);
  }
  void AdsReady() {
    AdsHandler::UseNetwork(std::make_unique<LocalAdNetwork>(*LocalAdOptions::ForMode("ready")));
    AdManager::Instance().Init();
    Frames(3, 0.5);
    ASSERT_TRUE(AdManager::Instance().IsRewardADReady());
  }
  // A missing node is recorded as a non-fatal failure with its path and comes back as null, which
  // is why TextAt, Shown and Press each test for null.
  static engine::Node* At(std::string_view path) {
    engine::Node* root = WindowMgr::Instance().GetWindow<FlyRewardWindow>().Root();
    engine::Node* node = root ? root->Find(path) : nullptr;
    EXPECT_NE(node, nullptr) << path;
    return node;
  }
  static std::string TextAt(std::string_view path) {
    engine::Node* node = At(path);
    auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->Value() : "<no text>";
  }
  static bool Shown(std::string_view path) {
    engine::Node* node = At(path);
    return node && node->ActiveSelf();
  }
  static void Press(engine::Node* node) {
    if (auto* button = node ? node->GetComponent<engine::ui::Button>() : nullptr) button->Press();
  }
};

TEST_F(FlyRewardWindowTest, EachOfferShowsItsTextsIconAndOnlyItsButton) {
  // A null reward or desc means that widget must be hidden, so the pointer is tested before its
  // text is compared.
  struct Case {
    FlyRewardType type;
    const char* title;
    const char* reward;  // shown for coins only
    const char* desc;    // shown for the others
    const char* icon;
    std::string_view button;
  };
  const Case cases[] = {
      {FlyRewardType::Coin, "Free Cash", "1.5K", nullptr, "coin_34", FlyRewardWindow::btnCollect},
      {FlyRewardType::Boost, "Boost", nullptr, "SPEED UP YOUR PRODUCTION FOR 5 MIN!", "energy",
       FlyRewardWindow::btnBoost},
      {FlyRewardType::AutoCollect, "Auto Collect", nullptr, "AUTO COLLECT IN ALL FACTORIES FOR 10 MIN!", "Bonus_5B",
       FlyRewardWindow::btnAutoCollect},
  };
  // One call serves all three rounds, so the second and third presses also depend on a video being
  // available after the one before.
  AdsReady();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    FlyRewardWindow::OpenWindow(c.type, 1500.0);
    EXPECT_EQ(TextAt(FlyRewardWindow::txtTitle), c.title);
    EXPECT_EQ(Shown(FlyRewardWindow::txtReward), c.reward != nullptr);
    EXPECT_EQ(Shown(FlyRewardWindow::txtDesc), c.desc != nullptr);
    if (c.reward) {
      EXPECT_EQ(TextAt(FlyRewardWindow::txtReward), c.reward);
    }
    if (c.desc) {
      EXPECT_EQ(TextAt(FlyRewardWindow::txtDesc), c.desc);
    }
    EXPECT_EQ(At(FlyRewardWindow::imgIcon)->GetComponent<engine::ui::Image>()->Sprite(), c.icon);
    // All three buttons are checked in each round, so one left visible by the previous offer would
    // fail here.
    for (std::string_view b : {FlyRewardWindow::btnCollect, FlyRewardWindow::btnBoost, FlyRewardWindow::btnAutoCollect}) {
      EXPECT_EQ(Shown(b), b == c.button) << b;
    }

    // Its button earns the offer once the video has played.
    FactoryMgr::Instance().BoostOpen = false;
    FactoryMgr::Instance().AutoCollect = false;
    // Together with the two flags above this clears every effect the round checks; a boost earned
    // in the second round would otherwise still count in the third.
    CurrencyMgr::Instance().SetGold(0.0);
    Press(At(c.button));
    Frames(6, 0.5);
    EXPECT_FALSE(WindowMgr::Instance().IsOpen<FlyRewardWindow>());
    // Each offer was opened with 1500, but only the coin offer may pay it: for the other two, gold
    // has to stay below that amount.
    EXPECT_EQ(CurrencyMgr::Instance().Gold() >= 1500.0, c.type == FlyRewardType::Coin);
    EXPECT_EQ(FactoryMgr::Instance().BoostOpen, c.type == FlyRewardType::Boost);
    EXPECT_EQ(FactoryMgr::Instance().AutoCollect, c.type == FlyRewardType::AutoCollect);
  }
}

TEST_F(FlyRewardWindowTest, CloseButtonGrantsNothing) {
  AdsReady();
  FlyRewardWindow::OpenWindow(FlyRewardType::Coin, 1500.0);
  // Zeroed after the window opens, so the exact comparison below catches even a small credit.
  CurrencyMgr::Instance().SetGold(0.0);
  Press(At(FlyRewardWindow::btnClose));
  Frames(6, 0.5);
  EXPECT_FALSE(WindowMgr::Instance().IsOpen<FlyRewardWindow>());
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0.0);
}

TEST_F(FlyRewardWindowTest, BalloonShowsTheBonusFliesAcrossAndOpensTheWindowWhenTapped) {
  FlyRewardProxy& fly = FlyRewardProxy::Instance();
  engine::Node* balloon = fly.Element();
  ASSERT_NE(balloon, nullptr) << "the main screen lends the bonus its place";
  EXPECT_FALSE(balloon->ActiveSelf());

  Send::SendMsg(SendType::ShowFlyReward);
  // No frame runs between the message and this check, so the balloon must be out by the time
  // SendMsg returns.
  ASSERT_TRUE(fly.IsShown());
  EXPECT_TRUE(balloon->ActiveSelf());
  EXPECT_EQ(balloon->GetComponent<engine::ui::Image>()->Sprite(), fly.ModelName());
  auto* rect = balloon->GetComponent<engine::ui::RectTransform>();
  const float half = balloon->Parent()->GetComponent<engine::ui::RectTransform>()->Size().x * 0.5f;
  // Mirrors x so that one set of checks fits both directions. With a half width of 500, a start at
  // x = -600 from the left gives -1 * -600 = 600, beyond the edge; a negative product later means
  // the middle has been crossed.
  const float side = fly.FromRight() ? 1.0f : -1.0f;
  // It comes in from beyond its own edge and, by its last seconds, is on
  // its way out past the other one.
  EXPECT_GT(side * rect->AnchoredPosition().x, half);
  Frames(4, 0.5);
  EXPECT_LT(side * rect->AnchoredPosition().x, half);
  Frames(51, 0.5);  // 27.5 s out
  EXPECT_LT(side * rect->AnchoredPosition().x, 0.0f);

  Press(balloon);
  EXPECT_FALSE(fly.IsShown());
  EXPECT_FALSE(balloon->ActiveSelf());
  EXPECT_TRUE(WindowMgr::Instance().IsOpen<FlyRewardWindow>());
}

// The two checks straddle the limit: 59 frames of 0.5 s make 29.5 s, still shown, and two more
// make 30.5 s, gone.
TEST_F(FlyRewardWindowTest, BalloonGoesAfterThirtySecondsUntapped) {
  FlyRewardProxy& fly = FlyRewardProxy::Instance();
  ASSERT_NE(fly.Element(), nullptr);
  Send::SendMsg(SendType::ShowFlyReward);
  Frames(59, 0.5);
  EXPECT_TRUE(fly.Element()->ActiveSelf());
  Frames(2, 0.5);
  EXPECT_FALSE(fly.Element()->ActiveSelf());
  EXPECT_FALSE(WindowMgr::Instance().IsOpen<FlyRewardWindow>());
}

}  // namespace
}  // namespace game
