#pragma once
// The settings every window template carries on its root: which interface
// layer the window lives on, how it opens and closes, whether a tap beside
// it closes it, whether a darkening mask sits behind it, and its group.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Node.h"

namespace game {

class LocalAssetMgr;

// The layer; the same order as the interface root's layers.
enum class WindowType { Normal = 0, Modal = 1, Tips = 2, System = 3 };
// For opening and closing alike.
enum class OpenAnimType { None = 0, Position = 1, Scale = 2, Alpha = 3, ScaleAndAlpha = 4, Custom = 5 };
enum class UIMaskState { None = 0, Use = 1 };

struct WindowSettings {
  WindowType windowType = WindowType::Normal;
  OpenAnimType openAnimType = OpenAnimType::None;
  OpenAnimType closeAnimType = OpenAnimType::None;
  float animTime = 0.3f;
  bool closeOnEmpty = false;
  bool mask = false;
  glm::vec3 defaultPos{0.0f};  // hidden place of a Position animation
  glm::vec3 openPos{0.0f};     // shown place
  std::int32_t group = 0;
};

// The template component "WindowInfo"; the window copies it once when its
// instance is made.
class WindowInfo final : public engine::Component, public WindowSettings {
 public:
  static constexpr const char* kTypeName = "WindowInfo";
  // Before the first window template is read.
  static void Register(LocalAssetMgr& assets);
};

}  // namespace game
