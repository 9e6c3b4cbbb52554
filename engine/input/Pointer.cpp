#include "engine/input/Pointer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kPrimaryFinger = 0;

bool Lifted(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
}  // namespace

void Pointer::Press(const glm::vec2& position, int button) {
  mousePosition_ = position;
  if (!Valid(button)) return;
  Button& b = buttons_[static_cast<std::size_t>(button)];
  if (b.held) return;
  b.held = true;
  b.down = true;
  b.pressedAt = position;
}

void Pointer::Move(const glm::vec2& position) { mousePosition_ = position; }

void Pointer::Release(const glm::vec2& position, int button) {
  mousePosition_ = position;
  if (!Valid(button)) return;
  Button& b = buttons_[static_cast<std::size_t>(button)];
  if (!b.held) return;
  b.held = false;
  b.up = true;
}

Touch* Pointer::FindLive(int fingerId) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const Touch& t) { return t.fingerId == fingerId && !Lifted(t.phase); });
  return it == touches_.end() ? nullptr : &*it;
}

void Pointer::TouchBegin(int fingerId, const glm::vec2& position) {
  if (FindLive(fingerId)) return;
  touches_.push_back({fingerId, position, glm::vec2(0.0f), TouchPhase::Began});
  if (fingerId == kPrimaryFinger) Press(position, 0);
}

void Pointer::TouchMove(int fingerId, const glm::vec2& position) {
  Touch* t = FindLive(fingerId);
  if (!t) return;
  t->deltaPosition += position - t->position;
  t->position = position;
  if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
  if (fingerId == kPrimaryFinger) Move(position);
}

void Pointer::TouchEnd(int fingerId, const glm::vec2& position) { Lift(fingerId, &position, TouchPhase::Ended); }

void Pointer::TouchCancel(int fingerId) { Lift(fingerId, nullptr, TouchPhase::Canceled); }

void Pointer::Lift(int fingerId, const glm::vec2* position, TouchPhase phase) {
  Touch* t = FindLive(fingerId);
  if (!t) return;
  if (position) {
    t->deltaPosition += *position - t->position;
    t->position = *position;
  }
  t->phase = phase;
  if (fingerId == kPrimaryFinger) Release(t->position, 0);
}

void Pointer::Wheel(const glm::vec2& notches) {
  // A platform may hand on garbage from a broken driver; it must not stick.
  if (std::isfinite(notches.x) && std::isfinite(notches.y)) wheel_ += notches;
}

void Pointer::EndFrame() {
  wheel_ = glm::vec2(0.0f);
  for (Button& b : buttons_) b.down = b.up = false;
  std::erase_if(touches_, [](const Touch& t) { return Lifted(t.phase); });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
}

glm::vec2 Pointer::PressPosition(int button) const {
  return Valid(button) ? buttons_[static_cast<std::size_t>(button)].pressedAt : glm::vec2(0.0f);
}

bool Pointer::GetMouseButtonDown(int button) const {
  return Valid(button) && buttons_[static_cast<std::size_t>(button)].down;
}

bool Pointer::GetMouseButton(int button) const {
  return Valid(button) && buttons_[static_cast<std::size_t>(button)].held;
}

bool Pointer::GetMouseButtonUp(int button) const {
  return Valid(button) && buttons_[static_cast<std::size_t>(button)].up;
}

}  // namespace engine
