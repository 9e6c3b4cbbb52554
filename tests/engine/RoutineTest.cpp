#include "engine/base/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::RoutineRunner;
using engine::WaitSeconds;
using Trace = std::vector<std::string>;

// Routines are free functions taking pointers: a coroutine keeps its
// parameters, never a lambda's captures.
Routine Steps(Trace* out, std::string name, int steps) {
  for (int i = 0; i < steps; ++i) {
    out->push_back(name + std::to_string(i));
    co_await NextFrame{};
  }
  out->push_back(name + " end");
}

Routine Forever(Trace* out, std::string name) {
  for (;;) {
    out->push_back(name);
    co_await NextFrame{};
  }
}

Routine WaitThenRecord(RoutineRunner* runner, double seconds, std::vector<double>* resumedAt) {
  co_await WaitSeconds{seconds};
  resumedAt->push_back(runner->Now());
}

Routine WaitForHandle(Trace* out, RoutineHandle other) {
  co_await other;
  out->push_back("waiter resumed");
}

Routine WaitForNested(Trace* out) {
  out->push_back("outer begin");
  co_await Steps(out, "nested", 1);
  out->push_back("outer end");
}

Routine StopsItself(RoutineRunner* runner, Trace* out) {
  out->push_back("first");
  co_await NextFrame{};
  out->push_back("stopping");
  runner->Stop(std::string_view("self"));
  co_await NextFrame{};
  out->push_back("after stop");
}

Routine Spawner(RoutineRunner* runner, Trace* out) {
  co_await NextFrame{};
  out->push_back("spawn");
  runner->Start(Steps(out, "child", 1));
}

Routine ThrowsOnSecondStep(Trace* out) {
  out->push_back("thrower step");
  co_await NextFrame{};
  throw std::runtime_error("routine failed");
}

Routine ThrowsAtOnce() {
  throw std::runtime_error("failed before the first wait");
  co_return;
}

TEST(RoutineRunner, StartRunsToTheFirstWaitAndEachTickResumesOnce) {
  RoutineRunner runner;
  Trace out;
  RoutineHandle h = runner.Start(Steps(&out, "a", 2));
  EXPECT_EQ(out, Trace({"a0"}));
  EXPECT_TRUE(runner.IsRunning(h));

  runner.Tick(0.1);
  EXPECT_EQ(out, Trace({"a0", "a1"}));
  runner.Tick(0.2);
  EXPECT_EQ(out, Trace({"a0", "a1", "a end"}));
  EXPECT_FALSE(runner.IsRunning(h));
  EXPECT_EQ(runner.Count(), 0u);

  // One that never waits has ended by the time Start returns.
  RoutineHandle quick = runner.Start(Steps(&out, "q", 0));
  EXPECT_EQ(out.back(), "q end");
  EXPECT_FALSE(runner.IsRunning(quick));
}

TEST(RoutineRunner, WaitSecondsResumesOnTheFirstTickAtOrPastStartPlusSeconds) {
  struct Case {
    double seconds;
    double expectedResume;
  };
  // Started at time 1.0; ticks at 1.25, 1.5, 1.75, 2.0.
  const Case cases[] = {
      {0.5, 1.5},   // exactly on a tick
      {0.6, 1.75},  // between ticks: the next one
      {0.0, 1.25},  // a zero wait still yields the frame it started in
      {1.0, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    RoutineRunner runner;
    std::vector<double> resumedAt;
    runner.Tick(1.0);
    runner.Start(WaitThenRecord(&runner, c.seconds, &resumedAt));
    EXPECT_TRUE(resumedAt.empty());
    for (double t : {1.25, 1.5, 1.75, 2.0}) runner.Tick(t);
    EXPECT_EQ(resumedAt, std::vector<double>({c.expectedResume}));
  }
}

TEST(RoutineRunner, WaitsBegunInsideAFrameCountFromThatFrame) {
  // As the game runs a frame: BeginFrame, per-frame calls that start
  // routines, then ResumeReady.
  RoutineRunner runner;
  Trace out;
  std::vector<double> resumedAt;
  runner.BeginFrame(1.0);
  runner.Start(Steps(&out, "f", 1));
  runner.Start(WaitThenRecord(&runner, 0.5, &resumedAt));
  runner.ResumeReady();
  EXPECT_EQ(out, Trace({"f0"})) << "NextFrame must not end within the frame it began in";

  runner.BeginFrame(1.25);
  runner.ResumeReady();
  EXPECT_EQ(out, Trace({"f0", "f end"}));
  EXPECT_TRUE(resumedAt.empty()) << "only 0.25 s of the 0.5 s have passed";

  runner.BeginFrame(1.5);
  runner.ResumeReady();
  EXPECT_EQ(resumedAt, std::vector<double>({1.5}));
}

TEST(RoutineRunner, WaitingForAnotherRoutineResumesOnlyAfterItEnds) {
  {
    RoutineRunner runner;
    Trace out;
    RoutineHandle child = runner.Start(Steps(&out, "c", 2));
    runner.Start(WaitForHandle(&out, child));
    for (int i = 0; i < 4; ++i) runner.Tick(i);
    EXPECT_EQ(out, Trace({"c0", "c1", "c end", "waiter resumed"}));
    EXPECT_EQ(runner.Count(), 0u);
  }
  {
    // Awaiting a routine object starts it on the same runner.
    RoutineRunner runner;
    Trace out;
    runner.Start(WaitForNested(&out));
    for (int i = 0; i < 4; ++i) runner.Tick(i);
    EXPECT_EQ(out, Trace({"outer begin", "nested0", "nested end", "outer end"}));
  }
  {
    // A routine waiting on one that is stopped goes on.
    RoutineRunner runner;
    Trace out;
    RoutineHandle child = runner.Start(Forever(&out, "c"));
    runner.Start(WaitForHandle(&out, child));
    runner.Stop(child);
    runner.Tick(1);
    EXPECT_EQ(out, Trace({"c", "waiter resumed"}));
  }
}

TEST(RoutineRunner, StoppingOneRoutineLeavesTheOthersRunningInStartOrder) {
  enum class By { Handle, KeptRoutine, Name };
  for (By by : {By::Handle, By::KeptRoutine, By::Name}) {
    SCOPED_TRACE(static_cast<int>(by));
    RoutineRunner runner;
    Trace out;
    runner.Start(Forever(&out, "a"), "a");
    Routine kept = Forever(&out, "b");
    RoutineHandle b = runner.Start(kept, "b");
    EXPECT_EQ(kept.Started(), b);
    runner.Start(Forever(&out, "c"), "c");
    runner.Start(Forever(&out, "d"), "d");
    out.clear();

    switch (by) {
      case By::Handle: runner.Stop(b); break;
      case By::KeptRoutine: runner.Stop(kept); break;
      case By::Name: runner.Stop(std::string_view("b")); break;
    }
    EXPECT_FALSE(runner.IsRunning(b));
    EXPECT_EQ(runner.Count(), 3u);
    runner.Tick(1);
    runner.Tick(2);
    EXPECT_EQ(out, Trace({"a", "c", "d", "a", "c", "d"}));

    runner.Stop(b);  // stopping it again does nothing
    EXPECT_EQ(runner.Count(), 3u);
  }
}

TEST(RoutineRunner, StopByNameStopsEveryRoutineOfThatName) {
  RoutineRunner runner;
  Trace out;
  runner.Start(Forever(&out, "x1"), "x");
  runner.Start(Forever(&out, "y"), "y");
  runner.Start(Forever(&out, "x2"), "x");
  runner.Stop(std::string_view("x"));
  out.clear();
  runner.Tick(1);
  EXPECT_EQ(out, Trace({"y"}));
}

TEST(RoutineRunner, ARoutineThatStopsItselfNeverResumesAgain) {
  RoutineRunner runner;
  Trace out;
  runner.Start(StopsItself(&runner, &out), "self");
  runner.Start(Forever(&out, "other"), "other");
  for (int i = 1; i <= 3; ++i) runner.Tick(i);
  EXPECT_EQ(out, Trace({"first", "other", "stopping", "other", "other", "other"}));
  EXPECT_EQ(runner.Count(), 1u);
}

TEST(RoutineRunner, ARoutineStartedDuringATickFirstResumesOnTheNextTick) {
  RoutineRunner runner;
  Trace out;
  runner.Start(Spawner(&runner, &out));
  out.push_back("tick 1");
  runner.Tick(1);
  out.push_back("tick 2");
  runner.Tick(2);
  EXPECT_EQ(out, Trace({"tick 1", "spawn", "child0", "tick 2", "child end"}));
}

TEST(RoutineRunner, AnExceptionInsideARoutineReachesTheCaller) {
  RoutineRunner runner;
  Trace out;
  EXPECT_THROW(runner.Start(ThrowsAtOnce()), std::runtime_error);
  EXPECT_EQ(runner.Count(), 0u);

  runner.Start(Forever(&out, "before"));
  RoutineHandle thrower = runner.Start(ThrowsOnSecondStep(&out));
  runner.Start(Forever(&out, "after"));
  out.clear();
  EXPECT_THROW(runner.Tick(1), std::runtime_error);
  EXPECT_EQ(out, Trace({"before"})) << "the tick stops at the failing routine";
  EXPECT_FALSE(runner.IsRunning(thrower));

  out.clear();
  EXPECT_NO_THROW(runner.Tick(2));
  EXPECT_EQ(out, Trace({"before", "after"}));
}

}  // namespace
