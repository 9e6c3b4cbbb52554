#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoot.h"

namespace engine::ui {

void Image::SetSprite(std::string atlas, std::string sprite) {
  atlas_ = std::move(atlas);
  sprite_ = std::move(sprite);
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

Rect Image::ShownRect() const {
  const Rect r = GetRectTransform()->LocalRect();
  if (type_ != ImageType::Filled) return r;
  if (fillMethod_ == FillMethod::Horizontal) {
    const float w = r.width * fillAmount_;
    return {fillOrigin_ == 1 ? r.x + r.width - w : r.x, r.y, w, r.height};
  }
  if (fillMethod_ == FillMethod::Vertical) {
    const float h = r.height * fillAmount_;
    return {r.x, fillOrigin_ == 1 ? r.y + r.height - h : r.y, r.width, h};
  }
  return r;
}

bool Image::SetNativeSize() {
  const UIRoot* root = UIRoot::Of(GetNode());
  return root && SetNativeSize(root->SpriteSizes());
}

bool Image::SetNativeSize(const SpriteSizeLookup& lookup) {
  if (!lookup) return false;
  const std::optional<glm::vec2> size = lookup(atlas_, sprite_);
  if (!size) return false;
  RectTransform* rt = GetRectTransform();
  rt->SetAnchorMax(rt->AnchorMin());
  rt->SetSizeDelta(*size);
  return true;
}

}  // namespace engine::ui
