#pragma once
// Short vibration pulses. The kinds are those of the phones the game was
// made for (and their values are what the game passes around); a backend
// turns each into a pulse its hardware can give. Backends: NullHaptics (the
// default) and the SDL one in engine/platform.
#include <cstdint>

namespace engine {

class Logger;

enum class HapticKind : std::uint8_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = 9,
};

// How hard (0..1) and how long one pulse of a kind is, for rumble motors.
struct HapticPulse {
  float strength = 0.0f;
  std::uint32_t milliseconds = 0;
};
// None (and any value outside the list) gives an empty pulse.
HapticPulse PulseOf(HapticKind kind);

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Pulse(HapticKind kind) = 0;
  virtual bool HasDevice() const = 0;
};

// No motor: the first pulse logs once that there is none.
class NullHaptics final : public Haptics {
 public:
  explicit NullHaptics(Logger& log) : log_(log) {}
  void Pulse(HapticKind kind) override;
  bool HasDevice() const override { return false; }

 private:
  Logger& log_;
  bool announced_ = false;
};

}  // namespace engine
