#pragma once
// A sprite from an atlas, tinted by the colour; "Filled" images show a part
// of the sprite (progress bars, cool-down wedges) by their fill amount;
// "Sliced" images keep the sprite's border at its size and stretch the
// middle (window panels and buttons of any size from one small picture).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

// The pixel size of a sprite, for SetNativeSize; the asset loader provides
// it (UIRoot::SetSpriteSizeLookup). None for an unknown sprite.
using SpriteSizeLookup = std::function<std::optional<glm::vec2>(std::string_view atlas, std::string_view sprite)>;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image final : public Graphic {
 public:
  const std::string& Sprite() const { return sprite_; }
  const std::string& Atlas() const { return atlas_; }
  void SetSprite(std::string atlas, std::string sprite);

  ImageType Type() const { return type_; }
  void SetType(ImageType t) { type_ = t; }
  FillMethod Method() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1
  // Horizontal: 0 fills from the left, 1 from the right; vertical: 0 from
  // the bottom, 1 from the top; radial: the starting edge, 0 bottom, then
  // counter-clockwise.
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v) { fillClockwise_ = v; }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v) { preserveAspect_ = v; }
  // Sliced images: layout units a pixel of the sprite's border takes, so a
  // pixel-art frame can be drawn at two or three times its texels.
  float BorderScale() const { return borderScale_; }
  void SetBorderScale(float scale) { borderScale_ = scale > 0.0f ? scale : 1.0f; }

  // The part of the local rectangle shown: all of it unless a horizontal or
  // vertical fill cuts it (radial fills are cut by the renderer).
  Rect ShownRect() const;

  // Sizes the element to its sprite's pixels (pinning its anchors together),
  // with the lookup of the interface root above, or the one given. False,
  // changing nothing, when the sprite's size is unknown.
  bool SetNativeSize();
  bool SetNativeSize(const SpriteSizeLookup& lookup);

 private:
  std::string sprite_;
  std::string atlas_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1.0f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  float borderScale_ = 1.0f;
};

}  // namespace engine::ui
