#include "engine/anim/TweenRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/base/Clock.h"
#include "engine/scene/Node.h"

namespace {

using engine::Ease;
using engine::Fadable;
using engine::LoopMode;
using engine::Node;
using engine::Scene;
using engine::TimeBase;
using engine::TweenDef;
using engine::TweenId;
using engine::TweenRunner;

class Alpha : public Fadable {
 public:
  float GetAlpha() const override { return a; }
  void SetAlpha(float v) override { a = v; }
  float a = 1.0f;
};

// Game time that can stand still while real time goes on, as in a pause.
class PausableClock final : public engine::Clock {
 public:
  double WallSeconds() const override { return 0.0; }
  double RealTime() const override { return real; }
  double real = 0.0;
};

TweenDef Linear() {
  TweenDef def;
  def.ease = Ease::Linear;
  return def;
}

TweenDef Counting(int* done, Ease ease = Ease::Linear) {
  TweenDef def;
  def.ease = ease;
  def.onComplete = [done] { ++*done; };
  return def;
}

TEST(Ease, CurvesAtKnownPoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InSine, 0.5f, 0.29289322f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5f) << engine::EaseName(c.ease) << " at " << c.t;
  }
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndIsNamed) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(engine::Evaluate(ease, 0.0f), 0.0f) << engine::EaseName(ease);
    EXPECT_EQ(engine::Evaluate(ease, 1.0f), 1.0f) << engine::EaseName(ease);
    EXPECT_EQ(engine::Evaluate(ease, 1.5f), 1.0f) << "progress past the end is clamped";
    EXPECT_EQ(engine::EaseFromName(engine::EaseName(ease)), ease) << engine::EaseName(ease);
  }
  EXPECT_FALSE(engine::EaseFromName("outback").has_value()) << "names are exact";
}

TEST(TweenRunner, MovesThroughEasedValuesAndCompletesOnceAtTheEnd) {
  Node node("n");
  TweenRunner run;
  int done = 0;
  run.MoveLocal(&node, {10, 0, 0}, 2.0, Counting(&done, Ease::OutQuad));
  run.Advance(0.5, 0.0);  // progress 0.25 -> OutQuad 0.4375
  EXPECT_NEAR(node.LocalPosition().x, 4.375f, 1e-4f);
  run.Advance(1.0, 0.0);
  EXPECT_NEAR(node.LocalPosition().x, 9.375f, 1e-4f);
  EXPECT_EQ(done, 0);
  run.Advance(0.75, 0.0);  // past the end in one long frame
  EXPECT_EQ(node.LocalPosition(), glm::vec3(10, 0, 0)) << "lands exactly on the target";
  EXPECT_EQ(done, 1);
  EXPECT_EQ(run.ActiveCount(), 0);
  run.Advance(5.0, 5.0);
  EXPECT_EQ(done, 1) << "completion runs once";
}

TEST(TweenRunner, EachPropertyReachesItsTarget) {
  Node parent("p");
  parent.SetLocalPosition({100, 0, 0});
  Node* child = parent.AddChild("c");
  TweenRunner run;
  Alpha alpha;
  float value = 0.0f;
  glm::vec3 vec{0.0f};
  run.Move(child, {110, 5, 0}, 1.0, Linear());
  run.Scale(child, {2, 2, 2}, 1.0, Linear());
  run.Fade(&alpha, 0.0f, 1.0, Linear());
  run.Value(3.0f, 7.0f, 1.0, [&](float v) { value = v; }, Linear());
  run.Value(glm::vec3(1), glm::vec3(3), 1.0, [&](const glm::vec3& v) { vec = v; }, Linear());
  run.Advance(0.5, 0.0);
  EXPECT_NEAR(child->Position().x, 105.0f, 1e-4f) << "world position, from where the child was";
  EXPECT_NEAR(child->LocalPosition().x, 5.0f, 1e-4f);
  EXPECT_NEAR(child->LocalScale().y, 1.5f, 1e-5f);
  EXPECT_NEAR(alpha.a, 0.5f, 1e-5f);
  EXPECT_NEAR(value, 5.0f, 1e-5f);
  EXPECT_NEAR(vec.z, 2.0f, 1e-5f);
  run.Advance(0.5, 0.0);
  EXPECT_NEAR(child->Position().y, 5.0f, 1e-4f);
  EXPECT_EQ(alpha.a, 0.0f);
  EXPECT_EQ(value, 7.0f);
  EXPECT_EQ(run.ActiveCount(), 0);
}

TEST(TweenRunner, RotationsEulerWithoutWrappingAndQuaternionByShortestTurn) {
  Node a("a");
  Node b("b");
  TweenRunner run;
  run.RotateLocal(&a, glm::vec3(0, 0, 270), 1.0, Linear());
  b.SetLocalEulerAngles({0, 0, 350});
  run.RotateLocal(&b, glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)), 1.0, Linear());
  run.Advance(0.5, 0.0);
  EXPECT_NEAR(a.LocalEulerAngles().z, 135.0f, 1e-3f) << "Euler angles run the long way when asked";
  EXPECT_NEAR(b.LocalEulerAngles().z, 10.0f, 1e-3f) << "350 to 30 turns through 0";
  run.Advance(0.5, 0.0);
  EXPECT_NEAR(a.LocalEulerAngles().z, 270.0f, 1e-3f);
  EXPECT_NEAR(b.LocalEulerAngles().z, 30.0f, 1e-3f);
}

TEST(TweenRunner, StopWithoutCompleteLeavesValueAndNeverCompletes) {
  Node node("n");
  TweenRunner run;
  int done = 0;
  TweenId id = run.MoveLocal(&node, {10, 0, 0}, 1.0, Counting(&done));
  run.Advance(0.5, 0.0);
  EXPECT_TRUE(run.Stop(id));
  EXPECT_FALSE(run.IsActive(id));
  run.Advance(2.0, 2.0);
  EXPECT_NEAR(node.LocalPosition().x, 5.0f, 1e-5f);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(run.Stop(id, true)) << "a stopped tween stays stopped";
  EXPECT_EQ(done, 0);
}

TEST(TweenRunner, StopWithCompleteJumpsToTheEndAndCompletesOnce) {
  Node node("n");
  TweenRunner run;
  int done = 0;
  TweenDef def = Counting(&done);
  def.delay = 5.0;  // still waiting: the end is taken all the same
  TweenId id = run.MoveLocal(&node, {10, 0, 0}, 1.0, def);
  EXPECT_TRUE(run.Stop(id, true));
  EXPECT_EQ(node.LocalPosition().x, 10.0f);
  EXPECT_EQ(done, 1);
  run.Advance(10.0, 10.0);
  EXPECT_EQ(done, 1);
}

TEST(TweenRunner, StaleIdDoesNotReachTheTweenThatReusedItsSlot) {
  Node node("n");
  TweenRunner run;
  TweenId old = run.MoveLocal(&node, {1, 0, 0}, 1.0);
  run.Stop(old);
  TweenId fresh = run.MoveLocal(&node, {2, 0, 0}, 1.0);
  EXPECT_EQ(fresh.index, old.index) << "the slot is reused";
  EXPECT_FALSE(run.IsActive(old));
  EXPECT_FALSE(run.Stop(old));
  EXPECT_TRUE(run.IsActive(fresh));
  EXPECT_FALSE(run.IsActive(TweenId{}));
}

TEST(TweenRunner, RealTimeTweensRunWhileGameTimeStandsStill) {
  Node window("window");
  Node product("product");
  TweenRunner run;
  PausableClock clock;
  TweenDef real = Linear();
  real.time = TimeBase::Real;
  run.Scale(&window, {0, 0, 0}, 1.0, real);
  run.Scale(&product, {0, 0, 0}, 1.0, Linear());
  clock.BeginFrame(0.0);
  run.Update(clock);  // the runner's first frame starts its real-time count
  for (int frame = 0; frame < 5; ++frame) {  // paused: frames of no game time
    clock.real += 0.1;
    clock.BeginFrame(0.0);
    run.Update(clock);
  }
  EXPECT_NEAR(window.LocalScale().x, 0.5f, 1e-5f);
  EXPECT_EQ(product.LocalScale().x, 1.0f);
  clock.real += 0.5;
  clock.BeginFrame(0.25);
  run.Update(clock);
  EXPECT_EQ(window.LocalScale().x, 0.0f);
  EXPECT_NEAR(product.LocalScale().x, 0.75f, 1e-5f);
}

TEST(TweenRunner, TweenOnDestroyedTargetStopsSilently) {
  Scene scene;
  Node* node = scene.CreateNode("product");
  Node* owner = scene.CreateNode("label");
  auto alpha = std::make_unique<Alpha>();
  TweenRunner run;
  int done = 0;
  int writes = 0;
  TweenId move = run.MoveLocal(node, {10, 0, 0}, 1.0, Counting(&done));
  TweenId fade = run.Fade(alpha.get(), 0.0f, 1.0, Counting(&done));
  TweenDef linked = Counting(&done);
  linked.link = owner;
  TweenId value = run.Value(0.0f, 1.0f, 1.0, [&](float) { ++writes; }, linked);
  run.Advance(0.5, 0.0);
  const int writesBefore = writes;
  scene.Destroy(node);
  scene.Destroy(owner);
  alpha.reset();
  run.Advance(0.25, 0.0);
  EXPECT_FALSE(run.IsActive(move));
  EXPECT_FALSE(run.IsActive(fade));
  EXPECT_FALSE(run.IsActive(value));
  EXPECT_FALSE(run.Stop(move, true));
  run.Advance(1.0, 1.0);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(writes, writesBefore) << "no write once the linked node is gone";
  EXPECT_EQ(run.ActiveCount(), 0);
}

TEST(TweenRunner, NodeDestroyedByAnotherTweensCompletion) {
  Scene scene;
  Node* coin = scene.CreateNode("coin");
  TweenRunner run;
  int done = 0;
  run.After(0.5, [&] { scene.Destroy(coin); });
  run.MoveLocal(coin, {0, 10, 0}, 1.0, Counting(&done));
  run.Advance(0.6, 0.0);
  run.Advance(1.0, 0.0);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(run.ActiveCount(), 0);
}

TEST(TweenRunner, DelayTakesTheStartValueWhenTheTweenStarts) {
  Node node("n");
  TweenRunner run;
  TweenDef def = Linear();
  def.delay = 1.0;
  run.MoveLocal(&node, {10, 0, 0}, 1.0, def);
  run.Advance(0.5, 0.0);
  EXPECT_EQ(node.LocalPosition().x, 0.0f) << "nothing moves during the delay";
  node.SetLocalPosition({6, 0, 0});
  run.Advance(1.0, 0.0);  // 0.5 s into the move, from 6
  EXPECT_NEAR(node.LocalPosition().x, 8.0f, 1e-5f);
}

TEST(TweenRunner, LoopsRestartOrRunBack) {
  Node restart("r");
  Node yoyo("y");
  Node forever("f");
  TweenRunner run;
  int done = 0;
  TweenDef r = Counting(&done);
  r.loops = 3;
  TweenDef y = Counting(&done);
  y.loops = 2;
  y.loopMode = LoopMode::Yoyo;
  TweenDef f = Counting(&done);
  f.loops = -1;
  f.loopMode = LoopMode::Yoyo;
  run.MoveLocal(&restart, {4, 0, 0}, 1.0, r);
  run.MoveLocal(&yoyo, {4, 0, 0}, 1.0, y);
  TweenId endless = run.MoveLocal(&forever, {4, 0, 0}, 1.0, f);
  run.Advance(1.25, 0.0);
  EXPECT_NEAR(restart.LocalPosition().x, 1.0f, 1e-5f);
  EXPECT_NEAR(yoyo.LocalPosition().x, 3.0f, 1e-5f) << "on its way back";
  run.Advance(1.0, 0.0);
  EXPECT_EQ(yoyo.LocalPosition().x, 0.0f) << "two yoyo passes end where they began";
  EXPECT_EQ(done, 1);
  run.Advance(0.75, 0.0);
  EXPECT_EQ(restart.LocalPosition().x, 4.0f);
  EXPECT_EQ(done, 2);
  run.Advance(100.0, 0.0);
  EXPECT_TRUE(run.IsActive(endless)) << "-1 loops until stopped";
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(run.Stop(endless, true));
  EXPECT_EQ(forever.LocalPosition().x, 4.0f);
  EXPECT_EQ(done, 3);
}

TEST(TweenRunner, CallbacksMayStartAndStopTweens) {
  Node node("n");
  TweenRunner run;
  TweenId self;
  int sets = 0;
  // A setter that stops its own tween on the first write.
  self = run.Value(0.0f, 1.0f, 1.0, [&](float) { ++sets; run.Stop(self); });
  // A completion that chains the next move: that one waits for the next frame.
  TweenDef def = Linear();
  def.onComplete = [&] { run.MoveLocal(&node, {0, 10, 0}, 1.0, Linear()); };
  run.MoveLocal(&node, {10, 0, 0}, 0.5, def);
  run.Advance(1.0, 0.0);
  EXPECT_EQ(sets, 1);
  EXPECT_FALSE(run.IsActive(self));
  EXPECT_EQ(node.LocalPosition(), glm::vec3(10, 0, 0)) << "the chained move has not moved yet";
  EXPECT_EQ(run.ActiveCount(), 1);
  run.Advance(0.5, 0.0);
  EXPECT_NEAR(node.LocalPosition().y, 5.0f, 1e-5f);
}

TEST(TweenRunner, StopAllReachesEveryTweenOfATarget) {
  Node a("a");
  Node b("b");
  Alpha fade;
  TweenRunner run;
  int done = 0;
  run.MoveLocal(&a, {1, 0, 0}, 1.0, Counting(&done));
  run.Scale(&a, {2, 2, 2}, 1.0, Counting(&done));
  run.Fade(&fade, 0.0f, 1.0, Counting(&done));
  TweenId other = run.MoveLocal(&b, {1, 0, 0}, 1.0);
  EXPECT_EQ(run.StopAll(&a, true), 2);
  EXPECT_EQ(a.LocalScale().x, 2.0f);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(run.StopAll(&fade), 1);
  EXPECT_EQ(fade.a, 1.0f);
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(run.IsActive(other));
}

}  // namespace
