#include "engine/base/Clock.h"

#include <chrono>

namespace engine {

void Clock::BeginFrame(double dt) {
  delta_ = dt;
  time_ += dt;
  ++frames_;
  OnFrame(dt);
}

namespace {
double SteadyNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SystemClock::SystemClock() : start_(SteadyNow()) {}

double SystemClock::WallSeconds() const {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double SystemClock::RealTime() const { return SteadyNow() - start_; }

}  // namespace engine
