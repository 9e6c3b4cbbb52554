// The sponsor card on screen: it follows the local network's card from
// start to end, counts its seconds down, covers the whole screen so no
// press reaches what lies under it, and is gone before the reward is paid.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/UIRoot.h"
#include "game/boot/Launch.h"
#include "game/scene/SponsorCardWindow.h"
#include "game/services/AdManager.h"
#include "game/services/AdsHandler.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

class SponsorCardTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path());

  // The shipped game on the local network with its card shown for its
  // full time, a video ready.
  void Boot(std::unique_ptr<AdNetwork> network) {
    AdsHandler::UseNetwork(std::move(network));
    Launch& launch = StartGame();
    for (int i = 0; i < 100 && !launch.Started(); ++i) g->Frame(0.0);
    ASSERT_TRUE(launch.Started());
    for (int i = 0; i < 10 && !AdManager::Instance().IsRewardADReady(); ++i) g->Frame(0.0);
  }
  void BootWithCard() { Boot(std::make_unique<LocalAdNetwork>(*LocalAdOptions::ForMode("card"))); }

  static bool CardOpen() { return WindowMgr::Instance().IsOpen(SponsorCardWindow::kWindowName); }
  static SponsorCardWindow& Card() { return WindowMgr::Instance().GetWindow<SponsorCardWindow>(); }
  static std::string Shown(std::string_view path) {
    engine::Node* root = Card().Root();
    engine::Node* n = root ? root->Find(path) : nullptr;
    auto* text = n ? n->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->Value() : "<no text at " + std::string(path) + ">";
  }
};

TEST_F(SponsorCardTest, ARewardedVideoShowsTheCardForItsSecondsThenPays) {
  BootWithCard();
  ASSERT_TRUE(AdManager::Instance().IsRewardADReady());
  int paid = 0;
  AdManager::Instance().ShowRewardAD("Test", [&] { ++paid; });

  struct Moment {
    double after;  // seconds since the previous check
    bool open;
    const char* count;
  };
  const Moment moments[] = {
      {0.1, true, "Sponsored \u2014 3"}, {0.85, true, "Sponsored \u2014 3"}, {0.1, true, "Sponsored \u2014 2"},
      {1.0, true, "Sponsored \u2014 1"}, {0.9, true, "Sponsored \u2014 1"},  {0.2, false, nullptr},
  };
  double at = 0.0;
  for (const Moment& m : moments) {
    for (double t = 0.0; t < m.after - 1e-9; t += 0.05) g->Frame(0.05);
    at += m.after;
    SCOPED_TRACE("at " + std::to_string(at) + " s");
    EXPECT_EQ(CardOpen(), m.open);
    if (!m.open) continue;
    EXPECT_EQ(Shown(SponsorCardWindow::txtCount), m.count);
    EXPECT_EQ(Shown(SponsorCardWindow::txtKind), "Stay to the end for your reward");
    EXPECT_EQ(paid, 0) << "paid while the card is still up";
  }
  EXPECT_EQ(paid, 1);
  for (int i = 0; i < 20; ++i) g->Frame(0.05);  // the fade out ends
  ASSERT_NE(Card().Root(), nullptr);
  EXPECT_FALSE(Card().Root()->ActiveInHierarchy());
}

TEST_F(SponsorCardTest, ItLiesOverEverythingAndTakesEveryPress) {
  BootWithCard();
  AdManager::Instance().ShowRewardAD("Test", [] {});
  for (int i = 0; i < 6; ++i) g->Frame(0.05);
  ASSERT_TRUE(CardOpen());
  engine::ui::UIRoot& ui = g->Ui();
  ASSERT_NE(Card().Root(), nullptr);
  EXPECT_EQ(Card().Root()->Parent(), ui.Layer(engine::ui::UILayer::System));

  const std::vector<std::string> before = WindowMgr::Instance().OpenList();
  const glm::vec2 size = ui.ScreenSize();
  // The corners, the bottom bar's buttons, the currency bar, the middle.
  const glm::vec2 points[] = {{2, 2}, {size.x - 2, size.y - 2}, {size.x * 0.1f, 60}, {size.x * 0.5f, 80},
                              {size.x * 0.2f, size.y - 50}, {size.x * 0.5f, size.y * 0.5f}};
  for (const glm::vec2 p : points) {
    SCOPED_TRACE("at " + std::to_string(p.x) + "," + std::to_string(p.y));
    engine::Node* hit = ui.HitTest(p);
    bool onCard = false;
    for (engine::Node* n = hit; n; n = n->Parent()) onCard = onCard || n == Card().Root();
    EXPECT_TRUE(onCard) << (hit ? hit->Name() : "nothing");
    EXPECT_EQ(g->Input().Down(p), engine::ui::PressTaker::Interface);
    EXPECT_EQ(g->Input().Up(p), engine::ui::PressTaker::Interface);
    g->Frame(0.0);
  }
  EXPECT_EQ(WindowMgr::Instance().OpenList(), before) << "a press under the card opened or closed a window";
}

TEST_F(SponsorCardTest, AnInterstitialSaysTheGameIsBackSoon) {
  BootWithCard();
  // Past the game's own spacing of interstitials: straight to the handler.
  ASSERT_TRUE(AdsHandler::Instance().IsInterReady());
  AdsHandler::Instance().ShowInterstitialAD();
  for (int i = 0; i < 6; ++i) g->Frame(0.05);
  ASSERT_TRUE(CardOpen());
  EXPECT_EQ(Card().Kind(), AdKind::Inter);
  EXPECT_EQ(Shown(SponsorCardWindow::txtKind), "Your factory is back in a moment");
}

TEST_F(SponsorCardTest, NoLocalNetworkNoCard) {
  Boot(std::make_unique<NullAdNetwork>());
  AdManager::Instance().ShowRewardAD("Test", [] {});
  for (int i = 0; i < 10; ++i) g->Frame(0.1);
  EXPECT_FALSE(CardOpen());
}

}  // namespace
}  // namespace game
