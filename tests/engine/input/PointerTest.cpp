#include "engine/input/Pointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::Pointer;
using engine::TouchPhase;

// Button 0 as "down held up", e.g. "D H -".
std::string State(const Pointer& p, int button = 0) {
  std::string s;
  s += p.GetMouseButtonDown(button) ? "D" : "-";
  s += p.GetMouseButton(button) ? "H" : "-";
  s += p.GetMouseButtonUp(button) ? "U" : "-";
  return s;
}

TEST(Pointer, AClickIsDownThenHeldThenUpAcrossFrames) {
  Pointer p;
  EXPECT_EQ(State(p), "---");
  p.Press({10, 20});
  EXPECT_EQ(State(p), "DH-");
  EXPECT_EQ(p.MousePosition(), glm::vec2(10, 20));
  p.EndFrame();
  EXPECT_EQ(State(p), "-H-") << "held on, the press was last frame's";
  p.Move({15, 40});
  EXPECT_EQ(p.MousePosition(), glm::vec2(15, 40));
  p.EndFrame();
  p.Release({16, 41});
  EXPECT_EQ(State(p), "--U");
  EXPECT_EQ(p.MousePosition(), glm::vec2(16, 41));
  p.EndFrame();
  EXPECT_EQ(State(p), "---");
  EXPECT_EQ(p.MousePosition(), glm::vec2(16, 41)) << "the position stays where the pointer left";
}

TEST(Pointer, EventsWithinOneFrameAllCount) {
  struct Case {
    const char* events;  // P press, R release, in one frame
    const char* state;
  };
  const Case cases[] = {
      {"PR", "D-U"},   // a quick tap: down and up in the same frame
      {"PRP", "DHU"},  // and pressed again
      {"PP", "DH-"},   // a repeated press is one press
      {"R", "---"},    // a release of a button not held is dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events);
    Pointer p;
    for (const char* e = c.events; *e; ++e) {
      if (*e == 'P')
        p.Press({1, 1});
      else
        p.Release({1, 1});
    }
    EXPECT_EQ(State(p), c.state);
  }
  Pointer held;
  held.Press({0, 0});
  held.EndFrame();
  held.Press({0, 0});
  EXPECT_EQ(State(held), "-H-") << "no second down while held";
}

TEST(Pointer, ThePressPositionStaysWhereTheButtonWentDown) {
  Pointer p;
  p.Press({10, 20});
  p.Move({10, 60});  // moved on within the frame of the press
  EXPECT_EQ(p.PressPosition(0), glm::vec2(10, 20));
  EXPECT_EQ(p.MousePosition(), glm::vec2(10, 60));
  p.EndFrame();
  p.Press({99, 99});  // already held: not a new press
  EXPECT_EQ(p.PressPosition(0), glm::vec2(10, 20));
  p.Release({5, 5});
  p.EndFrame();
  p.TouchBegin(0, {30, 40});
  p.TouchMove(0, {30, 90});
  EXPECT_EQ(p.PressPosition(0), glm::vec2(30, 40)) << "the first finger presses button 0";
  p.TouchBegin(1, {70, 70});
  EXPECT_EQ(p.PressPosition(0), glm::vec2(30, 40)) << "other fingers press nothing";
  EXPECT_EQ(p.PressPosition(7), glm::vec2(0, 0));
}

TEST(Pointer, ButtonsAreApartAndOutOfRangeButtonsAreNeverPressed) {
  Pointer p;
  p.Press({5, 5}, 1);
  EXPECT_EQ(State(p, 1), "DH-");
  EXPECT_EQ(State(p, 0), "---");
  p.Press({5, 5}, 7);
  p.Press({5, 5}, -1);
  EXPECT_EQ(State(p, 7), "---");
  EXPECT_EQ(State(p, -1), "---");
}

TEST(Pointer, TheFirstFingerIsTheMouseAndOthersAreOnlyTouches) {
  Pointer p;
  p.TouchBegin(0, {100, 200});
  p.TouchBegin(1, {300, 400});
  EXPECT_EQ(State(p), "DH-");
  EXPECT_EQ(p.MousePosition(), glm::vec2(100, 200));
  ASSERT_EQ(p.TouchCount(), 2);
  EXPECT_EQ(p.GetTouch(1).fingerId, 1);
  EXPECT_EQ(p.GetTouch(1).phase, TouchPhase::Began);
  p.EndFrame();

  EXPECT_EQ(p.GetTouch(0).phase, TouchPhase::Stationary);
  p.TouchMove(1, {310, 380});
  EXPECT_EQ(p.MousePosition(), glm::vec2(100, 200)) << "a second finger does not move the pointer";
  EXPECT_EQ(p.GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(p.GetTouch(1).deltaPosition, glm::vec2(10, -20));
  p.TouchMove(0, {100, 260});
  EXPECT_EQ(p.MousePosition(), glm::vec2(100, 260));
  p.TouchEnd(1, {311, 381});
  EXPECT_EQ(State(p), "-H-");
  p.EndFrame();

  ASSERT_EQ(p.TouchCount(), 1) << "a lifted finger leaves at the frame's end";
  EXPECT_EQ(p.GetTouch(0).deltaPosition, glm::vec2(0, 0));
  p.TouchCancel(0);
  EXPECT_EQ(State(p), "--U") << "a cancelled primary finger lets go of the button";
  EXPECT_EQ(p.GetTouch(0).phase, TouchPhase::Canceled);
  p.EndFrame();
  EXPECT_EQ(p.TouchCount(), 0);
  EXPECT_EQ(State(p), "---");
}

TEST(Pointer, StrayTouchEventsAreDropped) {
  Pointer p;
  p.TouchMove(3, {1, 1});
  p.TouchEnd(0, {1, 1});
  EXPECT_EQ(p.TouchCount(), 0);
  EXPECT_EQ(State(p), "---");
  p.TouchBegin(2, {1, 1});
  p.TouchBegin(2, {9, 9});
  ASSERT_EQ(p.TouchCount(), 1);
  EXPECT_EQ(p.GetTouch(0).position, glm::vec2(1, 1));
  // A finger that lands and lifts within one frame shows as ended.
  p.TouchEnd(2, {2, 2});
  EXPECT_EQ(p.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(p.GetTouch(0).deltaPosition, glm::vec2(1, 1));
}

TEST(Pointer, WheelTurnsAddUpWithinAFrameAndAreSpentAtItsEnd) {
  Pointer p;
  EXPECT_EQ(p.WheelDelta(), glm::vec2(0.0f));
  p.Wheel({0.0f, 1.0f});
  p.Wheel({0.5f, 2.0f});
  p.Wheel({0.0f, NAN});  // dropped, not carried into every later frame
  EXPECT_EQ(p.WheelDelta(), glm::vec2(0.5f, 3.0f));
  p.Press({3, 4});
  p.EndFrame();
  EXPECT_EQ(p.WheelDelta(), glm::vec2(0.0f)) << "a turn belongs to its frame";
  EXPECT_EQ(State(p), "-H-") << "while held buttons stay held";
  p.Wheel({0.0f, -1.0f});
  EXPECT_EQ(p.WheelDelta(), glm::vec2(0.0f, -1.0f));
}

}  // namespace
