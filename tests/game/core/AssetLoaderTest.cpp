// The asset loaders: which resource each short name stands for, what a
// missing one logs, and the control and sprite helpers windows use on what
// was loaded.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/Util.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

class AssetLoaderTest : public ::testing::Test {
 protected:
  std::size_t Errors() const { return g->Log().Count(engine::LogLevel::Error); }

  test::TempDir dir;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path(), {.dataDir = test::Fixture("pool")});
  LocalAssetMgr& assets = LocalAssetMgr::Instance();
};

TEST_F(AssetLoaderTest, EachLoaderFindsItsFolder) {
  const auto win = assets.Load_UI("Shop");
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->Name(), "ui/Win_Shop");
  const auto mask = assets.Load_UIPrefab("WindowMask");
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->Name(), "ui/Prefab/WindowMask");
  const auto fx = assets.Load_Prefab("Particle/FxFly");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->Name(), "Prefab/Particle/FxFly");
  const auto coin = assets.Load_UISprite("Common", "coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->file.filename(), "coin.sprite.json");
  EXPECT_EQ(coin->size, glm::vec2(64, 48));
  const auto plain = assets.Load_UISprite("Common", "plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->size.has_value()) << "a sprite need not say its size";
  EXPECT_EQ(assets.Load_UI("Shop"), win) << "read once";
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(AssetLoaderTest, AMissingResourceLogsTheLoadersLineAndGivesNone) {
  struct Case {
    std::function<bool()> load;  // true when something came back
    const char* line;
  };
  const Case cases[] = {
      {[&] { return assets.Load_UI("Nope") != nullptr; }, "Failed UIPrb_Local from ui/Win_Nope"},
      {[&] { return assets.Load_UIPrefab("Nope") != nullptr; }, "Failed Load_UIPrefab from ui/Prefab/Nope"},
      {[&] { return assets.Load_Prefab("Particle/Nope") != nullptr; }, "Failed Load_UIPrefab from Prefab/Particle/Nope"},
      {[&] { return assets.Load_UISprite("Common", "nope") != nullptr; },
       "Load_UISprite: sprite = Atlas/Common/nope, failed!"},
      {[&] { return assets.Load_UISprite("Other", "coin") != nullptr; },
       "Load_UISprite: sprite = Atlas/Other/coin, failed!"},
      {[&] { return assets.Load_Music("nope") != nullptr; }, "Failed Load_Music from Sound/nope"},
      {[&] { return assets.Load_Music("notwav") != nullptr; }, "Failed Load_Music from Sound/notwav"},
      {[&] { return assets.Load_Prefab("Broken") != nullptr; }, "Failed Load_UIPrefab from Prefab/Broken"},
  };
  for (const Case& c : cases) {
    const std::size_t before = g->Log().Count(c.line);
    EXPECT_FALSE(c.load()) << c.line;
    EXPECT_EQ(g->Log().Count(c.line), before + 1) << c.line;
    EXPECT_EQ(g->Log().Lines().back().level, engine::LogLevel::Error) << c.line;
  }
  std::size_t tables = 0;
  assets.Load_RefData("nope", [&](const TextAsset* asset) { tables += asset ? 10 : 1; });
  EXPECT_EQ(tables, 1u) << "the callback runs, with nothing";
  EXPECT_EQ(g->Log().Count("Failed Load_RefData from refdata/nope"), 1u);
}

TEST_F(AssetLoaderTest, NamesThatClimbOutOfTheAssetsAreRefused) {
  EXPECT_EQ(assets.Load_Prefab("../pool/Prefab/Coin"), nullptr);
  EXPECT_EQ(assets.Load_UISprite("..", "Common/coin"), nullptr);
  EXPECT_EQ(g->Log().Count("Refused resource name"), 2u);
}

TEST(AssetLoaderSound, TheShippedCoinSoundLoads) {
  test::TempDir dir;
  auto g = test::MakeGame(dir.Path());
  const auto coin = LocalAssetMgr::Instance().Load_Music("coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->Name(), "Sound/coin");
  EXPECT_EQ(coin->Format().sampleRate, 22050);
  EXPECT_EQ(coin->Format().channels, 1);
  EXPECT_GT(coin->Length(), 0.1);
  EXPECT_LT(coin->Length(), 0.5) << "an effect, not a tune";
  EXPECT_EQ(LocalAssetMgr::Instance().Load_Music("coin"), coin);
}

TEST_F(AssetLoaderTest, ControlsAreFoundByPathInAnInstance) {
  engine::Node* win = assets.Load_UI("Shop")->Instantiate(g->Scene().Root());
  engine::ui::Button* close = Util::GetChildControl<engine::ui::Button>(win, "Root/BG/btnClose");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->GetNode()->Name(), "btnClose");
  EXPECT_EQ(Util::GetChildControl<engine::ui::Text>(win, "Root/Title")->Value(), "Shop");
  EXPECT_EQ(Util::GetChildControl<engine::Node>(win, "Root/BG"), win->Find("Root/BG"));
  EXPECT_EQ(Util::GetChildControl<engine::ui::Button>(win, "Root/BG/btnOpen"), nullptr) << "no such child";
  EXPECT_EQ(Util::GetChildControl<engine::ui::Button>(win, "Root/Title"), nullptr) << "a child without one";
  EXPECT_EQ(Util::GetChildControl<engine::ui::Button>(nullptr, "Root"), nullptr);

  engine::Node* title = win->Find("Root/Title");
  auto* text = title->GetComponent<engine::ui::Text>();
  EXPECT_EQ(Util::AddMissingComponent<engine::ui::Text>(title), text) << "the one it has";
  auto* added = Util::AddMissingComponent<engine::ui::Button>(title);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Util::AddMissingComponent<engine::ui::Button>(title), added);
}

TEST_F(AssetLoaderTest, SetSpriteLoadsTheSpriteAndSizesTheImageWhenAsked) {
  engine::Node* node = g->Scene().CreateNode("icon");
  auto* rt = engine::ui::RectTransform::Of(node);
  rt->SetAnchors({0, 0}, {1, 1});
  auto* image = node->AddComponent<engine::ui::Image>();

  Util::SetSprite(image, "coin", "Common", false);
  EXPECT_EQ(image->Atlas(), "Common");
  EXPECT_EQ(image->Sprite(), "coin");
  EXPECT_NE(rt->AnchorMax(), rt->AnchorMin()) << "left as it was";

  Util::SetSprite(image, "coin", "Common", true);
  EXPECT_EQ(rt->Size(), glm::vec2(64, 48));

  Util::SetSprite(image, "plain", "Common", true);
  EXPECT_EQ(image->Sprite(), "plain");
  EXPECT_EQ(rt->Size(), glm::vec2(64, 48)) << "no size given: the rectangle stays";

  Util::SetSprite(image, "lost", "Common", true);
  EXPECT_EQ(image->Sprite(), "");
  EXPECT_EQ(image->Atlas(), "");
  EXPECT_EQ(g->Log().Count("Load_UISprite: sprite = Atlas/Common/lost, failed!"), 1u);
  EXPECT_EQ(g->Log().Count("Sprite is null Common/lost"), 1u);

  Util::SetSprite(nullptr, "coin", "Common", true);
  EXPECT_EQ(Errors(), 2u);
}

// --- The template registry: physics in the Game's world, game behaviours by name.

struct Spin : engine::Component {};

class SceneTemplateTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::unique_ptr<Game> g = test::MakeGame(dir.Path(), {.dataDir = test::Fixture("scene"), .scene = true});
  LocalAssetMgr& assets = LocalAssetMgr::Instance();
};

TEST_F(SceneTemplateTest, APhysicsTemplatePutsItsBodyIntoTheGamesWorldOnTheGamesLayer) {
  const auto ball = assets.Load_Prefab("Ball");
  ASSERT_NE(ball, nullptr);
  ASSERT_EQ(g->Physics().BodyCount(), 0);
  engine::Node* node = ball->Instantiate(g->Scene().Root());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(g->Physics().BodyCount(), 1);
  ASSERT_EQ(g->Physics().ColliderCount(), 1);
  const auto hits = g->Physics().RayCast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f,
                                         g->Physics().MaskOf({PhysicsLayers::ProMini}));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(g->Physics().GetNode(hits[0].collider), node);
  // The world steps with the frames: the body falls.
  for (int i = 0; i < 10; ++i) g->Frame(1.0 / 60.0);
  EXPECT_LT(node->Position().y, 3.0f);
  g->Scene().Destroy(node);
  EXPECT_EQ(g->Physics().BodyCount(), 0);
}

TEST_F(SceneTemplateTest, ABehaviourRegisteredByNameIsMadeOnEveryInstance) {
  EXPECT_TRUE(assets.RegisterBehaviour<Spin>("Spin"));
  EXPECT_FALSE(assets.RegisterBehaviour<Spin>("Spin")) << "a name is registered once";
  const auto spinner = assets.Load_Prefab("Spinner");
  ASSERT_NE(spinner, nullptr);
  engine::Node* node = spinner->Instantiate(g->Scene().Root());
  ASSERT_NE(node, nullptr);
  EXPECT_NE(node->GetComponent<Spin>(), nullptr);
  EXPECT_EQ(g->Log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(SceneTemplateTest, ATemplateNamingABehaviourNotRegisteredIsRefused) {
  EXPECT_EQ(assets.Load_Prefab("Spinner"), nullptr);
  EXPECT_EQ(g->Log().Count("Failed Load_UIPrefab from Prefab/Spinner"), 1u);
}

}  // namespace
}  // namespace game
