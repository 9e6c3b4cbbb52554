#pragma once
// The widget types of engine/ui, for templates (fields and defaults in
// assets/README.md, "Interface components"):
//
//   "RectTransform"  anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition
//   "Image"          sprite, atlas, color, raycastTarget, imageType,
//                    fillMethod, fillAmount, fillOrigin, fillClockwise,
//                    preserveAspect, nativeSize, borderScale
//   "Text"           text, fontSize, alignment, bestFit, bestFitMinSize,
//                    wrap, verticalOverflow, color, raycastTarget
//   "Button"         interactable
//   "CanvasGroup"    alpha, interactable, blocksRaycasts, ignoreParentGroups
//   "Mask"           showMaskGraphic
//   "RectMask"       (no fields)
//   "GridLayout"     cellSize, spacing, padding, startCorner, startAxis,
//                    childAlignment, constraint, constraintCount
//   "ScrollList"     direction, itemSize, spacing, padding, margin
//   "ScrollView"     direction, inertia, decelerationRate, wheelStep
//   "WorldCanvas"    size, sortingOrder
//
// What a file cannot hold (button listeners, a list's item provider) code
// sets after instantiating.
#include "engine/res/Template.h"
#include "engine/ui/Image.h"

namespace engine {
class Clock;
}

namespace engine::ui {

// `spriteSizes` sizes images marked "nativeSize" as they are made; without
// it they ask the interface root above them (UIRoot::SpriteSizes). Scroll
// views glide on `clock`'s frames (without one they do not glide by
// themselves).
void RegisterUiComponents(ComponentRegistry& registry, SpriteSizeLookup spriteSizes = {},
                          const Clock* clock = nullptr);

}  // namespace engine::ui
