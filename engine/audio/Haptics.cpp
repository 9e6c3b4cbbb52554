#include "engine/audio/Haptics.h"

namespace engine {

HapticPulse PulseOf(HapticKind kind) {
  // Phone feedback is a tap, not a buzz: short pulses, the impacts by
  // weight, the notifications a little longer so they read as a pattern.
  switch (kind) {
    case HapticKind::Selection: return {0.25f, 10};
    case HapticKind::Success: return {0.5f, 60};
    case HapticKind::Warning: return {0.65f, 80};
    case HapticKind::Failure: return {0.8f, 120};
    case HapticKind::LightImpact: return {0.3f, 20};
    case HapticKind::MediumImpact: return {0.55f, 25};
    case HapticKind::HeavyImpact: return {0.85f, 30};
    case HapticKind::RigidImpact: return {1.0f, 12};
    case HapticKind::SoftImpact: return {0.4f, 45};
    case HapticKind::None: break;
  }
  return {};
}

}  // namespace engine
