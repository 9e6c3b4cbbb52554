#include "game/scene/Hotkeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "game/boot/Launch.h"
#include "game/core/Game.h"
#include "game/core/SettingsMgr.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyActions.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/features/FeaturesLimitMgr.h"
#include "game/scene/CameraViewMgr.h"
#include "game/scene/FactoryViewMgr.h"
#include "game/ui/WindowMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A held key: what its repeats do, after `before` was pressed once.
struct HeldCase {
  const char* name;
  HotKey key;
  std::optional<HotKey> before;
  bool repeats;
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

// With the scene, every gate open, two floors and coins waiting: every key
// has something to do. The camera heads for the top floor.
class HeldKeyTest : public ::testing::TestWithParam<HeldCase> {
 protected:
  void SetUp() override {
    g = test::MakeGame(dir.Path(), {.scene = true});
    Launch::Instance();
    g->Frame(0.0);
    ASSERT_TRUE(Launch::Instance().Started());
    CurrencyMgr::Instance().SetClick(true);  // past the first drop's tap
    FeaturesLimitMgr::Instance().SetFeaturesOpenID(static_cast<std::int32_t>(FeaturesType::Map));
    CurrencyMgr::Instance().SetGold(1e9);
    ASSERT_TRUE(EconomyActions::OnUnlockClick());
    ASSERT_TRUE(EconomyActions::OnUnlockClick());
    FactoryMgr::Instance().GetCurrentFactory()->SetCoin(100.0);
    g->Frame(kFrame);
  }

  // Everything a key may change, in one line.
  static std::string State() {
    std::string s;
    for (const std::string& name : WindowMgr::Instance().OpenList()) s += name + ",";
    const SettingsMgr& settings = SettingsMgr::Instance();
    const FactoryInfo* factory = FactoryMgr::Instance().GetCurrentFactory();
    s += " muted " + std::to_string(settings.Muted()) + " full " + std::to_string(settings.FullScreen());
    // A switch of factory slides the towers first: the slide is its change.
    s += " factory " + std::to_string(factory->FactoryID) + " sliding " +
         std::to_string(FactoryViewMgr::Instance().InChange()) + " coin " + std::to_string(factory->Coin());
    s += " gold " + std::to_string(CurrencyMgr::Instance().Gold());
    for (const auto& [id, floor] : factory->floorDic) s += " " + std::to_string(floor->Level());
    s += " camera " + std::to_string(CameraViewMgr::Instance().targetPos.y);
    return s;
  }

  test::TempDir dir;
  std::unique_ptr<Game> g;
};

TEST_P(HeldKeyTest, OnlyTheScrollRepeats) {
  const HeldCase& c = GetParam();
  if (c.before) {
    ASSERT_TRUE(Hotkeys::HandleKey(*c.before));
    // A slide of factories runs out before the key under test.
    for (int i = 0; i < 600 && FactoryViewMgr::Instance().InChange(); ++i) g->Frame(kFrame);
    ASSERT_FALSE(FactoryViewMgr::Instance().InChange());
  }
  const std::string before = State();
  EXPECT_EQ(Hotkeys::HandleKey(c.key, true), c.repeats);
  const std::string held = State();
  if (c.repeats) {
    EXPECT_NE(held, before);
  } else {
    EXPECT_EQ(held, before);
    // The same key pressed anew acts: the repeat was what held it back.
    EXPECT_TRUE(Hotkeys::HandleKey(c.key));
    EXPECT_NE(State(), held);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HeldKeyTest,
    ::testing::Values(HeldCase{"Up", HotKey::Up, HotKey::Down, true}, HeldCase{"Down", HotKey::Down, {}, true},
                      HeldCase{"Space", HotKey::Space, {}, false},
                      HeldCase{"Left", HotKey::Left, HotKey::Right, false},
                      HeldCase{"Right", HotKey::Right, {}, false}, HeldCase{"U", HotKey::U, {}, false},
                      HeldCase{"Digit1", HotKey::Digit1, {}, false}, HeldCase{"Digit2", HotKey::Digit2, {}, false},
                      HeldCase{"Digit3", HotKey::Digit3, {}, false}, HeldCase{"Digit4", HotKey::Digit4, {}, false},
                      HeldCase{"Escape", HotKey::Escape, HotKey::Digit1, false},
                      HeldCase{"M", HotKey::M, {}, false}, HeldCase{"F11", HotKey::F11, {}, false},
                      HeldCase{"F1", HotKey::F1, {}, false}, HeldCase{"Question", HotKey::Question, {}, false}),
    [](const ::testing::TestParamInfo<HeldCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace game
