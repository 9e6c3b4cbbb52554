#pragma once
// What ScrollList and ScrollView share: the axis they scroll along, where
// their content sits for an offset, and how a drag and a wheel turn become
// offset.
#include <optional>

#include <glm/glm.hpp>

#include "engine/ui/PointerHandler.h"

namespace engine {
class Node;
}

namespace engine::ui {

class RectTransform;

enum class ScrollDirection { Vertical, Horizontal };

// Pins the content to the viewport's start edge (top, or left), stretched
// across, `length` long, moved back by `offset`.
void PlaceScrollContent(RectTransform& content, ScrollDirection d, float length, float offset);
// How far a drag event over the viewport `view` moves the offset: the
// content follows the finger, so dragging up (or left) shows later content.
std::optional<float> DragOffset(const Node& view, ScrollDirection d, const PointerEvent& e);
// Wheel notches towards later content: rolling away from the user goes back
// towards the start, and a sideways turn drives a horizontal scroller when
// it is the bigger part.
float WheelNotches(ScrollDirection d, glm::vec2 wheel);

}  // namespace engine::ui
