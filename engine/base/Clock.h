#pragma once
// Frame time, game time and the UTC wall clock. The window runs a SystemClock;
// tests and the headless driver run a VirtualClock they move by hand.
#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;

  // Called once at the start of every frame with that frame's duration.
  void BeginFrame(double dt);

  double DeltaTime() const { return delta_; }  // seconds of the current frame
  double Time() const { return time_; }        // game seconds since start (sum of frames)
  std::uint64_t FrameCount() const { return frames_; }

  // UTC seconds since 1970, with a fraction.
  virtual double WallSeconds() const = 0;
  // Seconds since start unaffected by pauses of the game: what windows animate on.
  virtual double RealTime() const = 0;

 protected:
  virtual void OnFrame(double /*dt*/) {}

 private:
  double delta_ = 0.0;
  double time_ = 0.0;
  std::uint64_t frames_ = 0;
};

class SystemClock final : public Clock {
 public:
  SystemClock();
  double WallSeconds() const override;
  double RealTime() const override;

 private:
  double start_;
};

// Wall time moves with every frame by the frame's duration, and can be set or
// moved (also backwards) without a frame, as when the device clock changes.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(double wallStart = 1767225600.0) : wall_(wallStart) {}
  double WallSeconds() const override { return wall_; }
  double RealTime() const override { return Time(); }
  void SetWall(double seconds) { wall_ = seconds; }
  void MoveWall(double seconds) { wall_ += seconds; }

 protected:
  void OnFrame(double dt) override { wall_ += dt; }

 private:
  double wall_;
};

}  // namespace engine
