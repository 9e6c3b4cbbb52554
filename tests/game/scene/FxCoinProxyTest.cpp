// Flying currency: a payout's icons burst from where it was paid to a circle
// around it, fly into the currency bar's icon and go back to the pool, the
// same on every screen size.
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/core/ObjectPool.h"
#include "game/core/Send.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyEnums.h"
#include "game/features/ShopActions.h"
#include "game/features/ShopWindow.h"
#include "game/scene/FxCoinProxy.h"
#include "tests/game/scene/MainScreenTestSupport.h"

namespace game::scene_test {
namespace {

// The burst is a 0.75-unit circle crossed in 0.375 s, the flight 5 units a
// second, where a unit is a tenth of the 1334-pixel reference height.
constexpr float kRadius = 100.05f;
constexpr double kBurstSeconds = 0.375;
constexpr double kPixelsPerSecond = 667.0;
constexpr const char* kClone = "FxFly(Clone)";

class FxCoinProxyTest : public MainScreenTest {
 protected:
  std::vector<engine::Node*> ActiveIcons() {
    std::vector<engine::Node*> icons;
    for (const auto& child : SystemLayer()->Children()) {
      if (child->Name() == kClone && child->ActiveSelf()) icons.push_back(child.get());
    }
    return icons;
  }
  // A world point of the interface in the system layer's units.
  glm::vec3 InLayer(glm::vec3 world) { return SystemLayer()->InverseTransformPoint(world); }
  glm::vec3 BarIcon(const char* path) {
    engine::ui::LayOut(*Bar().Root());
    return InLayer(BarNode(path)->Position());
  }
  static glm::vec3 Glm(Vec3 v) { return {v.x, v.y, v.z}; }
  static std::string Sprite(engine::Node* icon) {
    return icon->Find("imgIcon")->GetComponent<engine::ui::Image>()->Sprite();
  }
  static void Pay(CurrencyType kind, glm::vec3 start, int count) {
    Send::SendMsg(SendType::ShowFlyCoin, MakeArgs(kind, Vec3{start.x, start.y, start.z}, count));
  }
  // Frames until every icon has gone back, at most `seconds`; when each
  // went, by icon.
  std::vector<double> RunUntilHome(const std::vector<engine::Node*>& icons, double seconds) {
    std::vector<double> gone(icons.size(), -1.0);
    for (double t = kFrame; t <= seconds; t += kFrame) {
      g->Frame(kFrame);
      for (std::size_t i = 0; i < icons.size(); ++i) {
        if (gone[i] < 0.0 && !icons[i]->ActiveSelf()) gone[i] = t;
      }
    }
    return gone;
  }
};

TEST_F(FxCoinProxyTest, TimeWarpIconsBurstOnTheCircleThenFlyHomeOnEveryScreen) {
  const ScreenSize screens[] = {{750, 1334}, {450, 800}, {1080, 1920}};
  for (const ScreenSize screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    g->SetScreen(screen);
    CurrencyMgr::Instance().SetDiamond(20.0);
    const glm::vec3 target = BarIcon("Root/up/BG/Coin/imgIcon");
    ASSERT_EQ(ShopActions::OnBuyClick(1), ShopActions::BuyResult::Bought);
    // The coins start at the offer's row, where the shop shows it.
    ShopWindow& shop = WindowMgr::Instance().GetWindow<ShopWindow>();
    engine::Node* row = shop.timeWarpRows.at(0).item.Get();
    ASSERT_NE(row, nullptr);
    engine::ui::LayOut(*shop.Root());
    const glm::vec3 start = InLayer(row->Position());

    const std::vector<engine::Node*> icons = ActiveIcons();
    ASSERT_EQ(icons.size(), 20u);
    std::vector<double> expected;
    std::set<std::pair<int, int>> directions;
    for (engine::Node* icon : icons) {
      const glm::vec3 burst = Glm(icon->GetComponent<FxCoinProxy>()->FlyPos());
      EXPECT_NEAR(glm::distance(burst, start), kRadius, 0.01f);
      EXPECT_EQ(Sprite(icon), "coin_02");
      directions.emplace(std::lround(burst.x - start.x), std::lround(burst.y - start.y));
      expected.push_back(kBurstSeconds + glm::distance(burst, target) / kPixelsPerSecond);
    }
    EXPECT_GE(directions.size(), 15u) << "each icon bursts its own way";

    const std::vector<double> gone = RunUntilHome(icons, 3.0);
    for (std::size_t i = 0; i < icons.size(); ++i) {
      // A move ends on the frame it runs out; the next starts a frame later.
      EXPECT_NEAR(gone[i], expected[i], 3 * kFrame) << "icon " << i;
      const glm::vec3 home = icons[i]->LocalPosition();
      EXPECT_NEAR(home.x, target.x, 0.5f);
      EXPECT_NEAR(home.y, target.y, 0.5f);
    }
    EXPECT_TRUE(ActiveIcons().empty());
    EXPECT_GE(ObjectPool::Instance().FreeCount(kClone), 20u);
    // Every payout after the first reuses the same twenty.
    EXPECT_EQ(ObjectPool::Instance().InstanceCount("FxFly"), 20u);
  }
}

TEST_F(FxCoinProxyTest, EachKindFliesItsIconToItsPlace) {
  struct Case {
    CurrencyType kind;
    const char* sprite;
    const char* target;  // a child of the bar, or none for the origin
  };
  const Case cases[] = {
      {CurrencyType::Cash, "coin_02", "Root/up/BG/Coin/imgIcon"},
      {CurrencyType::Diamond, "diamond_11", "Root/up/BG/Diamond/imgIcon"},
      {static_cast<CurrencyType>(7), "coin_02", nullptr},
  };
  const glm::vec3 start(300.0f, 500.0f, 0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite + std::string(c.target ? c.target : " to the origin"));
    const glm::vec3 target = c.target ? BarIcon(c.target) : InLayer(glm::vec3(0.0f));
    Pay(c.kind, start, 3);
    const std::vector<engine::Node*> icons = ActiveIcons();
    ASSERT_EQ(icons.size(), 3u);
    for (engine::Node* icon : icons) EXPECT_EQ(Sprite(icon), c.sprite);
    RunUntilHome(icons, 3.0);
    for (engine::Node* icon : icons) {
      EXPECT_FALSE(icon->ActiveSelf());
      EXPECT_NEAR(icon->LocalPosition().x, target.x, 0.5f);
      EXPECT_NEAR(icon->LocalPosition().y, target.y, 0.5f);
    }
  }
}

TEST_F(FxCoinProxyTest, NoIconsForACountBelowOne) {
  for (int count : {0, -3}) {
    Pay(CurrencyType::Cash, glm::vec3(300.0f, 500.0f, 0.0f), count);
    EXPECT_TRUE(ActiveIcons().empty()) << count;
  }
  EXPECT_EQ(ObjectPool::Instance().InstanceCount("FxFly"), 0u);
}

TEST_F(FxCoinProxyTest, CollectWaitsForTheBurstToEnd) {
  Pay(CurrencyType::Cash, glm::vec3(300.0f, 500.0f, 0.0f), 1);
  const std::vector<engine::Node*> icons = ActiveIcons();
  ASSERT_EQ(icons.size(), 1u);
  auto* proxy = icons[0]->GetComponent<FxCoinProxy>();
  // An early call would cut the burst short and fly from halfway.
  proxy->Collect();
  Frames(static_cast<int>(kBurstSeconds / kFrame) - 2);
  const glm::vec3 start = InLayer(glm::vec3(300.0f, 500.0f, 0.0f));
  EXPECT_LE(glm::distance(icons[0]->LocalPosition(), start), kRadius + 0.01f);
  EXPECT_GT(glm::distance(icons[0]->LocalPosition(), start), 0.9f * kRadius);
}

}  // namespace
}  // namespace game::scene_test
