#pragma once
// Clipping: the renderer cuts whatever lies below a Mask or RectMask node to
// that node's rectangle, and the hit test ignores presses on clipped parts.
// (Mask clips to the rectangle too; its graphic is drawn or not by
// showMaskGraphic.)
#include <optional>

#include "engine/scene/Node.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Mask final : public Component {
 public:
  bool ShowMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

 private:
  bool showMaskGraphic_ = true;
};

class RectMask final : public Component {};

// Whether `node` clips what lies below it.
bool Clips(const Node& node);
// The screen-space scissor for `node`: the overlap of the screen bounds of
// every clipping node above it; none when nothing clips it.
std::optional<Rect> ScreenClipRect(const Node& node);

}  // namespace engine::ui
