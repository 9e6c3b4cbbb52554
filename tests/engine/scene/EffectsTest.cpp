#include "engine/scene/Effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Clock.h"

namespace {

using engine::EndAction;
using engine::Node;
using engine::ParticleEffect;
using engine::ParticleSettings;
using engine::Scene;
using engine::TextLabel3D;

ParticleSettings Still(int burst) {
  ParticleSettings s;
  s.burst = burst;
  s.speed = 0.0f;
  s.gravity = glm::vec3(0.0f);
  s.lifetime = 10.0f;
  return s;
}

std::vector<glm::vec3> Positions(const ParticleEffect& fx) {
  std::vector<glm::vec3> out;
  for (const auto& p : fx.Particles()) out.push_back(p.position);
  return out;
}

TEST(ParticleEffect, TheSameSeedMakesTheSameParticles) {
  auto run = [](std::uint64_t seed) {
    Node node("fx");
    ParticleSettings s;
    s.burst = 8;
    s.rate = 20.0f;
    s.speed = 3.0f;
    s.speedJitter = 1.0f;
    s.lifetimeJitter = 0.3f;
    s.spread = 60.0f;
    s.radius = 0.5f;
    auto* fx = node.AddComponent<ParticleEffect>(nullptr, seed);
    fx->SetSettings(s);
    fx->Play();
    for (int i = 0; i < 10; ++i) fx->Advance(1.0f / 60.0f);
    return Positions(*fx);
  };
  const auto a = run(42);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, run(42));
  EXPECT_NE(a, run(43));
}

TEST(ParticleEffect, ParticlesFlyFallAndDieInWorldSpace) {
  Node node("fx");
  node.SetLocalPosition({1, 2, 3});
  node.SetLocalEulerAngles({0, 0, 90});  // its up axis now points to -X
  ParticleSettings s;
  s.burst = 5;
  s.spread = 0.0f;
  s.speed = 4.0f;
  s.gravity = {0, -10, 0};
  s.lifetime = 1.0f;
  s.startColor = {1, 0, 0, 1};
  s.endColor = {0, 0, 1, 0};
  s.startSize = 0.2f;
  s.endSize = 0.6f;
  auto* fx = node.AddComponent<ParticleEffect>();
  fx->SetSettings(s);
  fx->Play(5.0f, EndAction::None);
  ASSERT_EQ(fx->Particles().size(), 5u);
  node.SetLocalPosition({100, 0, 0});  // emitted particles stay behind

  const float dt = 0.1f;
  glm::vec3 v(-4, 0, 0);
  glm::vec3 p(1, 2, 3);
  for (int i = 0; i < 5; ++i) {
    fx->Advance(dt);
    v += glm::vec3(0, -10, 0) * dt;
    p += v * dt;
  }
  for (const auto& particle : fx->Particles()) {
    EXPECT_NEAR(glm::distance(particle.position, p), 0.0f, 1e-4f);
    EXPECT_NEAR(particle.size, 0.4f, 1e-5f);
    EXPECT_NEAR(particle.color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(particle.color.a, 0.5f, 1e-5f);
  }
  for (int i = 0; i < 5; ++i) fx->Advance(dt);
  EXPECT_TRUE(fx->Particles().empty()) << "a second is their lifetime";
  EXPECT_TRUE(fx->IsPlaying());
}

TEST(ParticleEffect, EmitsTheBurstThenAtItsRateUpToTheCap) {
  struct Case {
    int burst;
    float rate;
    int cap;
    float seconds;
    std::size_t expected;
  };
  const Case cases[] = {
      {10, 0.0f, 100, 1.0f, 10},
      {0, 10.0f, 100, 1.0f, 10},
      {3, 10.0f, 100, 2.0f, 23},  // emission stops with the play, at 2 s
      {30, 0.0f, 12, 1.0f, 12},
      {5, 100.0f, 20, 1.0f, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.burst << " + " << c.rate << "/s, cap " << c.cap);
    Node node("fx");
    ParticleSettings s = Still(c.burst);
    s.rate = c.rate;
    s.maxParticles = c.cap;
    auto* fx = node.AddComponent<ParticleEffect>();
    fx->SetSettings(s);
    fx->Play(c.seconds, EndAction::None);
    for (int i = 0; i < 40; ++i) fx->Advance(0.1f);  // 4 s, longer than any play
    EXPECT_EQ(fx->Particles().size(), c.expected);
  }
}

TEST(ParticleEffect, ParticlesLeaveWithinTheSpreadCone) {
  for (float spread : {0.0f, 30.0f, 90.0f, 180.0f}) {
    SCOPED_TRACE(spread);
    Node node("fx");
    ParticleSettings s;
    s.burst = 400;
    s.maxParticles = 400;
    s.spread = spread;
    s.gravity = glm::vec3(0.0f);
    auto* fx = node.AddComponent<ParticleEffect>();
    fx->SetSettings(s);
    fx->Play();
    float widest = 0.0f;
    for (const auto& p : fx->Particles()) {
      const float angle = glm::degrees(std::acos(std::clamp(glm::normalize(p.velocity).y, -1.0f, 1.0f)));
      widest = std::max(widest, angle);
    }
    EXPECT_LE(widest, spread + 0.1f);
    EXPECT_GE(widest, spread * 0.9f) << "the cone is filled to its edge";
  }
}

// One effect, played for 1 s and advanced past its end inside a scene.
struct Ending {
  Scene scene;
  Node* node = scene.CreateNode("fx");
  ParticleEffect* fx = node->AddComponent<ParticleEffect>();
  int calls = 0;
  void PlayWith(EndAction action) {
    fx->SetSettings(Still(3));
    fx->Play(1.0f, action, [this] { ++calls; });
  }
};

TEST(ParticleEffect, EachEndActionRunsOnceWhenThePlayIsOver) {
  for (EndAction action : {EndAction::None, EndAction::Hide, EndAction::Destroy, EndAction::Callback}) {
    SCOPED_TRACE(static_cast<int>(action));
    Ending e;
    e.PlayWith(action);
    e.fx->Advance(0.6f);
    EXPECT_TRUE(e.fx->IsPlaying());
    ASSERT_EQ(e.calls, 0);
    if (action == EndAction::Destroy) {
      e.fx->Advance(0.6f);  // outside the frame walk: destroyed at once
      EXPECT_EQ(e.scene.Root().Find("fx"), nullptr);
      continue;
    }
    e.fx->Advance(0.6f);
    e.fx->Advance(0.6f);
    EXPECT_FALSE(e.fx->IsPlaying());
    EXPECT_EQ(e.node->ActiveSelf(), action != EndAction::Hide);
    EXPECT_EQ(e.calls, action == EndAction::Callback ? 1 : 0);
    EXPECT_EQ(e.fx->Particles().size(), 3u) << "particles outlive the play";
  }
}

TEST(ParticleEffect, ADestroyDuringTheFrameWaitsForTheWalkToEnd) {
  engine::VirtualClock clock;
  Scene scene;
  Node* node = scene.CreateNode("fx");
  Node* after = scene.CreateNode("after");
  auto* fx = node->AddComponent<ParticleEffect>(&clock);
  auto* label = after->AddComponent<TextLabel3D>(&clock);
  fx->SetSettings(Still(1));
  fx->Play(0.5f, EndAction::Destroy);
  label->SetLifetime(5.0f);
  clock.BeginFrame(0.25);
  scene.Update();
  ASSERT_NE(scene.Root().Find("fx"), nullptr);
  clock.BeginFrame(0.25);
  scene.Update();
  EXPECT_EQ(scene.Root().Find("fx"), nullptr);
  EXPECT_FLOAT_EQ(label->Age(), 0.5f) << "the rest of the walk still ran";
}

TEST(ParticleEffect, DestroyOutsideASceneHidesTheNode) {
  Node node("fx");
  auto* fx = node.AddComponent<ParticleEffect>();
  fx->Play(0.1f, EndAction::Destroy);
  fx->Advance(0.2f);
  EXPECT_FALSE(node.ActiveSelf());
}

TEST(ParticleEffect, ALoopNeverEndsAndBurstsOnEveryPass) {
  Ending e;
  ParticleSettings s = Still(2);
  s.duration = 1.0f;
  s.loop = true;
  e.fx->SetSettings(s);
  e.fx->SetEndAction(EndAction::Callback, [&] { ++e.calls; });
  e.fx->Play();
  for (int i = 0; i < 35; ++i) e.fx->Advance(0.1f);
  EXPECT_TRUE(e.fx->IsPlaying());
  EXPECT_EQ(e.calls, 0);
  EXPECT_EQ(e.fx->Particles().size(), 8u) << "start and three more passes";
}

TEST(ParticleEffect, ANewPlayOrAStopDropsTheEndOfTheOldOne) {
  Ending e;
  e.PlayWith(EndAction::Callback);
  e.fx->Advance(0.8f);
  e.fx->Play(1.0f, EndAction::Hide);  // replaces the first play
  e.fx->Advance(0.5f);
  EXPECT_EQ(e.calls, 0);
  EXPECT_TRUE(e.node->ActiveSelf());
  e.fx->Advance(0.6f);
  EXPECT_EQ(e.calls, 0);
  EXPECT_FALSE(e.node->ActiveSelf());

  Ending stopped;
  stopped.PlayWith(EndAction::Callback);
  stopped.fx->Stop();
  stopped.fx->Advance(2.0f);
  EXPECT_EQ(stopped.calls, 0);
  EXPECT_TRUE(stopped.fx->IsAlive()) << "stopped particles still fly";
  stopped.fx->Clear();
  EXPECT_FALSE(stopped.fx->IsAlive());
}

TEST(ParticleEffect, PlayOnStartBeginsWithTheFirstFrame) {
  Scene scene;
  Node* node = scene.CreateNode("fx");
  auto* fx = node->AddComponent<ParticleEffect>();
  ParticleSettings s = Still(4);
  s.playOnStart = true;
  fx->SetSettings(s);
  EXPECT_FALSE(fx->IsPlaying());
  scene.Update();
  EXPECT_TRUE(fx->IsPlaying());
  EXPECT_EQ(fx->Particles().size(), 4u);
}

TEST(TextLabel3D, ALabelEndsOnceAtItsLifetimeAndAZeroLifetimeNever) {
  Scene scene;
  Node* node = scene.CreateNode("label");
  auto* label = node->AddComponent<TextLabel3D>();
  label->SetText("+1.5K");
  int calls = 0;
  label->SetLifetime(1.0f, EndAction::Callback, [&] { ++calls; });
  label->Advance(0.5f);
  EXPECT_FALSE(label->Expired());
  label->Advance(0.5f);
  EXPECT_TRUE(label->Expired());
  label->Advance(3.0f);
  EXPECT_EQ(calls, 1);

  label->SetLifetime(0.5f, EndAction::Hide);
  EXPECT_FALSE(label->Expired()) << "a new lifetime starts over";
  label->Advance(0.6f);
  EXPECT_FALSE(node->ActiveSelf());

  label->SetLifetime(0.0f, EndAction::Destroy);
  label->Advance(1000.0f);
  EXPECT_FALSE(label->Expired());
  EXPECT_NE(scene.Root().Find("label"), nullptr);
}

}  // namespace

namespace {

// An effect that waits for its Play, or has played out, leaves the frame's
// walk (the walk passes by what has nothing to step); played again it steps
// from the next frame, its particles age and its end comes on time.
TEST(ParticleEffect, IdleItLeavesTheWalkAndPlayedAgainItRunsOnTime) {
  engine::VirtualClock clock;
  Scene scene;
  Node* holder = scene.CreateNode("button");
  auto* fx = holder->AddChild("burst")->AddComponent<ParticleEffect>(&clock);
  ParticleSettings s = Still(2);
  s.lifetime = 0.5f;
  fx->SetSettings(s);
  int ends = 0;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 10; ++i) {  // idle frames: nothing flies
      clock.BeginFrame(0.1);
      scene.Update();
    }
    EXPECT_FALSE(fx->IsAlive());
    fx->Play(0.3f, EndAction::Callback, [&] { ++ends; });
    ASSERT_EQ(fx->Particles().size(), 2u);
    for (int i = 0; i < 3; ++i) {
      clock.BeginFrame(0.1);
      scene.Update();
    }
    EXPECT_EQ(ends, round + 1) << "the end of a play after an idle spell";
    for (int i = 0; i < 3; ++i) {
      clock.BeginFrame(0.1);
      scene.Update();
    }
    EXPECT_TRUE(fx->Particles().empty()) << "its particles aged and went";
  }
}

TEST(TextLabel3D, ALifetimeSetAfterAnIdleSpellStillEnds) {
  engine::VirtualClock clock;
  Scene scene;
  auto* label = scene.CreateNode("earn")->AddComponent<TextLabel3D>(&clock);
  for (int i = 0; i < 5; ++i) {  // shown for good: not aged
    clock.BeginFrame(0.1);
    scene.Update();
  }
  int ends = 0;
  label->SetLifetime(0.25f, EndAction::Callback, [&] { ++ends; });
  for (int i = 0; i < 3; ++i) {
    clock.BeginFrame(0.1);
    scene.Update();
  }
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(label->Expired());
}

}  // namespace
