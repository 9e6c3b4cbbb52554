#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::Awake() { RectTransform::Of(GetNode()); }

float Graphic::EffectiveAlpha() const { return color_.a * CanvasGroup::AlphaAt(*GetNode()); }

RectTransform* Graphic::GetRectTransform() const { return GetNode()->GetComponent<RectTransform>(); }

}  // namespace engine::ui
