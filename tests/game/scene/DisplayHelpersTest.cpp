#include "game/scene/DisplayHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/res/Template.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/Send.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

class DisplayHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g = test::MakeGame(dir.Path());
    RegisterDisplayHelpers(LocalAssetMgr::Instance());
  }

  engine::Node* NewNode(float scale = 1.0f) {
    engine::Node* node = g->Scene().CreateNode("item");
    node->SetLocalScale(glm::vec3(scale));
    return node;
  }
  // Frames of `dt` until `seconds` of game time have passed.
  void Run(double seconds, double dt) {
    for (double t = 0.0; t < seconds - 1e-9; t += dt) g->Frame(dt);
  }
  // The template `json`, read with the game's component types, made under a
  // node of its own.
  engine::Node* Make(const std::string& json) {
    engine::TemplateFault fault;
    const auto made = engine::Template::Parse(json, "item", LocalAssetMgr::Instance().Registry(), fault);
    EXPECT_NE(made, nullptr) << fault.message;
    return made ? made->Instantiate(*g->Scene().CreateNode("host")) : nullptr;
  }

  test::TempDir dir;
  std::unique_ptr<Game> g;
};

// The times at which the pulse turned, and its widest reach each way.
struct PulseTrace {
  std::vector<double> turns;
  float lowest = 10.0f;
  float highest = 0.0f;
};

PulseTrace TracePulse(Game& game, ScaleProxy& proxy, double seconds, double dt) {
  PulseTrace trace;
  bool growing = proxy.isScale;
  double t = 0.0;
  for (; t < seconds - 1e-9; t += dt) {
    game.Frame(dt);
    const float s = proxy.GetNode()->LocalScale().x;
    EXPECT_EQ(proxy.GetNode()->LocalScale(), glm::vec3(s));
    trace.lowest = std::min(trace.lowest, s);
    trace.highest = std::max(trace.highest, s);
    if (proxy.isScale != growing) {
      trace.turns.push_back(t + dt);
      growing = proxy.isScale;
    }
  }
  return trace;
}

TEST_F(DisplayHelpersTest, ScalePulsesBetweenItsBoundsAtItsSpeed) {
  constexpr double dt = 0.01;
  auto* proxy = NewNode(1.0f)->AddComponent<ScaleProxy>();
  proxy->minScale = 0.9f;
  proxy->maxScale = 1.1f;
  proxy->speed = 0.4f;
  EXPECT_FLOAT_EQ(proxy->timer, 1.0f);
  const PulseTrace trace = TracePulse(*g, *proxy, 1.3, dt);
  // Up to 1.1 in a quarter second, down to 0.9 in half a second, and up
  // again in half a second; each leg starts up to a frame's step past its
  // bound, so it may take a frame more.
  ASSERT_EQ(trace.turns.size(), 3u);
  EXPECT_NEAR(trace.turns[0], 0.25, dt + 1e-6);
  EXPECT_NEAR(trace.turns[1] - trace.turns[0], 0.5, 2 * dt + 1e-6);
  EXPECT_NEAR(trace.turns[2] - trace.turns[1], 0.5, 2 * dt + 1e-6);
  const float step = static_cast<float>(dt) * proxy->speed;
  EXPECT_GE(trace.lowest, 0.9f - step - 1e-5f);
  EXPECT_LE(trace.lowest, 0.9f + 1e-5f);
  EXPECT_LE(trace.highest, 1.1f + step + 1e-5f);
  EXPECT_GE(trace.highest, 1.1f - 1e-5f);
}

TEST_F(DisplayHelpersTest, ScaleWithEqualBoundsTurnsEveryFrameNearItsStart) {
  constexpr double dt = 1.0 / 60.0;
  auto* proxy = NewNode(1.0f)->AddComponent<ScaleProxy>();
  const PulseTrace trace = TracePulse(*g, *proxy, 0.5, dt);
  EXPECT_EQ(trace.turns.size(), 30u);
  EXPECT_LE(trace.highest, 1.0f + static_cast<float>(dt) + 1e-5f);
  EXPECT_GE(trace.lowest, 1.0f - 1e-5f);
}

TEST_F(DisplayHelpersTest, PlayToEndPulsesForTwiceSpeedTimesTheCountThenHolds) {
  auto* proxy = NewNode(1.0f)->AddComponent<ScaleProxy>();
  proxy->minScale = 0.9f;
  proxy->maxScale = 1.1f;
  proxy->speed = 0.5f;
  proxy->Stop();
  g->Frame(0.1);
  EXPECT_FLOAT_EQ(proxy->GetNode()->LocalScale().x, 1.0f);
  proxy->OnPlayToEnd(3);  // 0.5 × 2 × 3 = 3 s
  Run(2.9, 0.1);
  EXPECT_TRUE(proxy->CanPlay);
  Run(0.2, 0.1);
  EXPECT_FALSE(proxy->CanPlay);
  const glm::vec3 held = proxy->GetNode()->LocalScale();
  Run(1.0, 0.1);
  EXPECT_EQ(proxy->GetNode()->LocalScale(), held);
}

TEST_F(DisplayHelpersTest, PlayToEndOutlivedByItsNodeDoesNothing) {
  engine::Node* node = NewNode();
  auto* proxy = node->AddComponent<ScaleProxy>();
  proxy->speed = 0.5f;
  proxy->OnPlayToEnd(1);
  g->Scene().Destroy(node);
  // Likely made where the first one was: a stop that reached into the gone
  // component would switch this one off (and the sanitizers would say so).
  auto* other = NewNode()->AddComponent<ScaleProxy>();
  Run(2.0, 0.1);
  EXPECT_TRUE(other->CanPlay);
}

TEST_F(DisplayHelpersTest, SpinTurnsAboutTheNodesOwnAxes) {
  engine::Node* node = NewNode();
  const glm::quat tilted = engine::QuatFromEuler({0.0f, 0.0f, 90.0f});
  node->SetLocalRotation(tilted);
  node->AddComponent<RotateProxy>()->speed = {0.0f, 90.0f, 0.0f};
  Run(1.0, 0.01);
  const glm::quat expected = tilted * engine::QuatFromEuler({0.0f, 90.0f, 0.0f});
  EXPECT_NEAR(std::abs(glm::dot(node->LocalRotation(), expected)), 1.0f, 1e-4f);
  // Spun about the world's y instead, it would stand elsewhere.
  const glm::quat world = engine::QuatFromEuler({0.0f, 90.0f, 0.0f}) * tilted;
  EXPECT_LT(std::abs(glm::dot(node->LocalRotation(), world)), 0.9f);
}

TEST_F(DisplayHelpersTest, LabelWritesItsKeyOnceAndOnEveryLanguageChange) {
  struct Case {
    const char* name;
    const char* key;
    const char* written;
  };
  for (const Case c : {Case{"key", "PLAY", "PLAY"}, Case{"no key", "", "Shop"}}) {
    engine::Node* node = NewNode();
    auto* label = node->AddComponent<engine::ui::Text>();
    label->SetText("Shop");
    node->AddComponent<LangProxy>()->key = c.key;
    g->Frame(0.0);
    EXPECT_EQ(label->Value(), c.written) << c.name;
    label->SetText("changed");
    Send::SendMsg(SendType::LangChange);
    EXPECT_EQ(label->Value(), c.written) << c.name;
  }
}

TEST_F(DisplayHelpersTest, LabelProxyWithoutALabelNeverWrites) {
  engine::Node* node = NewNode();
  auto* proxy = node->AddComponent<LangProxy>();
  proxy->key = "PLAY";
  g->Frame(0.0);
  EXPECT_EQ(proxy->txt, nullptr);
  // A label that comes later is not the proxy's: no language change writes it.
  auto* label = node->AddComponent<engine::ui::Text>();
  label->SetText("own");
  Send::SendMsg(SendType::LangChange);
  EXPECT_EQ(label->Value(), "own");
}

TEST_F(DisplayHelpersTest, TemplatesCarryTheHelpersWithTheirFieldsOrDefaults) {
  engine::Node* spinner = Make(R"({"components": [{"type": "RotateProxy", "speed": [0, 45, 10]}]})");
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->GetComponent<RotateProxy>()->speed, glm::vec3(0.0f, 45.0f, 10.0f));

  engine::Node* pulse = Make(R"({"scale": [2, 2, 2], "components": [
      {"type": "ScaleProxy", "maxScale": 2.2, "minScale": 1.8, "speed": 0.4, "CanPlay": false}]})");
  ASSERT_NE(pulse, nullptr);
  const auto* scale = pulse->GetComponent<ScaleProxy>();
  EXPECT_FLOAT_EQ(scale->maxScale, 2.2f);
  EXPECT_FLOAT_EQ(scale->minScale, 1.8f);
  EXPECT_FLOAT_EQ(scale->speed, 0.4f);
  EXPECT_TRUE(scale->isScale);
  EXPECT_FALSE(scale->CanPlay);
  EXPECT_FLOAT_EQ(scale->timer, 2.0f);
  EXPECT_EQ(scale->local, glm::vec3(2.0f));

  engine::Node* plain = Make(R"({"components": [{"type": "ScaleProxy"}]})");
  ASSERT_NE(plain, nullptr);
  const auto* defaults = plain->GetComponent<ScaleProxy>();
  EXPECT_FLOAT_EQ(defaults->maxScale, 1.0f);
  EXPECT_FLOAT_EQ(defaults->minScale, 1.0f);
  EXPECT_FLOAT_EQ(defaults->speed, 1.0f);
  EXPECT_TRUE(defaults->CanPlay);

  // The label may be listed after the proxy.
  engine::Node* label = Make(R"({"components": [
      {"type": "LangProxy", "key": "TAP TO START"}, {"type": "Text", "text": "x"}]})");
  ASSERT_NE(label, nullptr);
  g->Frame(0.0);
  EXPECT_EQ(label->GetComponent<engine::ui::Text>()->Value(), "TAP TO START");
}

}  // namespace
}  // namespace game
