/*
 * Turns the interface entries of a template into components on nodes. The work has two stages: a
 * factory reads its fields with their defaults and reports bad values through Fail, then returns a
 * builder that makes the component on a node and hands it the values. Builders capture by value,
 * so they hold nothing of the ComponentFields they were read from. RegisterUiComponents ties the
 * factories to their type names and supplies the two outside dependencies, the sprite size lookup
 * and the clock.
 */
#include "engine/ui/UiTemplates.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldCanvas.h"

namespace engine::ui {

namespace {

// The nine alignments, in TextAnchor's order.
TextAnchor ReadAnchor(ComponentFields& f, std::string_view key, TextAnchor fallback) {
  // The list holds names only, so a name's position is what ties it to an enumerator:
  // "MiddleCenter", fifth in the list, stands for the value 4. Reordering TextAnchor without this
  // list would silently change what templates mean.
  return f.Enum(key, fallback,
                {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
                 "LowerCenter", "LowerRight"});
}

// Tests both parts together and reports under the field's own key; 0 and 1 themselves pass.
void FailUnlessFraction(ComponentFields& f, std::string_view key, glm::vec2 v) {
  if (v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || v.y > 1.0f) f.Fail(key, "each part must lie in 0..1");
}

// Gives the node's rectangle its anchors, pivot, size and position. With no fields at all it is a
// 100 by 100 rectangle anchored and pivoted at the middle, staying at the node's own x and y.
ComponentBuilder RectFactory(ComponentFields& f) {
  const glm::vec2 anchorMin = f.Vec2("anchorMin", glm::vec2(0.5f));
  const glm::vec2 anchorMax = f.Vec2("anchorMax", glm::vec2(0.5f));
  const glm::vec2 pivot = f.Vec2("pivot", glm::vec2(0.5f));
  const glm::vec2 sizeDelta = f.Vec2("sizeDelta", glm::vec2(100.0f));
  // Presence is asked separately because the fallback is also a legal value: an authored (0, 0)
  // must win over the node's position, while a missing field must not.
  const bool hasAnchored = f.Has("anchoredPosition");
  const glm::vec2 anchored = f.Vec2("anchoredPosition", glm::vec2(0.0f));
  FailUnlessFraction(f, "anchorMin", anchorMin);
  FailUnlessFraction(f, "anchorMax", anchorMax);
  // Equal anchors are allowed, as the defaults are. The check sees defaults too: an "anchorMin" of
  // (0.8, 0.5) given alone fails, since "anchorMax" stays at 0.5.
  if (anchorMax.x < anchorMin.x || anchorMax.y < anchorMin.y) f.Fail("anchorMax", "must not lie below anchorMin");
  return [=](Node& node) {
    // Another widget listed first on the node may have made the rectangle.
    RectTransform* rt = RectTransform::Of(&node);
    // Without an anchored position the node's own x and y stand for it, so
    // a template reads the way it is laid out in the editor's numbers.
    const glm::vec2 at = hasAnchored ? anchored : glm::vec2(node.LocalPosition());
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(at);
  };
}

// The fields that images and texts have in common, read once and carried inside the builder by
// value.
struct GraphicFields {
  glm::vec4 color;
  bool raycastTarget;
};

// Left out, the colour is opaque white and the graphic is a raycast target.
GraphicFields ReadGraphic(ComponentFields& f) {
  return {f.Color("color", glm::vec4(1.0f)), f.Bool("raycastTarget", true)};
}

void Apply(const GraphicFields& g, Graphic& graphic) {
  graphic.SetColor(g.color);
  graphic.SetRaycastTarget(g.raycastTarget);
}

// The builder's capture copies the lookup itself, not the reference, so it stays valid whatever
// becomes of the caller's one.
ComponentBuilder ImageFactory(const SpriteSizeLookup& sizes, ComponentFields& f) {
  const std::string sprite = f.String("sprite");
  const std::string atlas = f.String("atlas");
  const GraphicFields graphic = ReadGraphic(f);
  const auto type = f.Enum("imageType", ImageType::Simple, {"Simple", "Sliced", "Tiled", "Filled"});
  const auto method =
      f.Enum("fillMethod", FillMethod::Horizontal, {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
  const float amount = f.Float("fillAmount", 1.0f);
  const int origin = f.Int("fillOrigin", 0);
  const bool clockwise = f.Bool("fillClockwise", true);
  const bool preserveAspect = f.Bool("preserveAspect", false);
  const bool nativeSize = f.Bool("nativeSize", false);
  const float borderScale = f.Float("borderScale", 1.0f);
  // Written as a negated comparison so that a NaN, which compares false with everything, is
  // refused as well.
  if (!(borderScale > 0.0f)) f.Fail("borderScale", "must be above 0");
  if (amount < 0.0f || amount > 1.0f) f.Fail("fillAmount", "must lie in 0..1");
  // The fill fields are checked whatever the image type or fill method, so a bad value is reported
  // even on a "Simple" image.
  if (origin < 0 || origin > 3) f.Fail("fillOrigin", "must be 0, 1, 2 or 3");
  // Sprite and atlas come as a pair: both or neither. With neither, the image is still made and
  // gets two empty names.
  if (atlas.empty() && !sprite.empty()) f.Fail("sprite", "needs an \"atlas\" too");
  if (sprite.empty() && !atlas.empty()) f.Fail("atlas", "needs a \"sprite\" too");
  return [=](Node& node) {
    auto* image = node.AddComponent<Image>();
    Apply(graphic, *image);
    // Must come before the native size step at the end, which takes its size from the sprite set
    // here.
    image->SetSprite(atlas, sprite);
    image->SetType(type);
    image->SetFillMethod(method);
    image->SetFillAmount(amount);
    image->SetFillOrigin(origin);
    image->SetFillClockwise(clockwise);
    image->SetPreserveAspect(preserveAspect);
    image->SetBorderScale(borderScale);
    // An unknown size leaves the authored rectangle, as the game's own
    // SetNativeSize does.
    if (nativeSize) sizes ? image->SetNativeSize(sizes) : image->SetNativeSize();
  };
}

ComponentBuilder TextFactory(ComponentFields& f) {
  const std::string text = f.String("text");
  const int fontSize = f.Int("fontSize", 14);
  const TextAnchor alignment = ReadAnchor(f, "alignment", TextAnchor::UpperLeft);
  const bool bestFit = f.Bool("bestFit", false);
  const int minSize = f.Int("bestFitMinSize", 10);
  const bool wrap = f.Bool("wrap", true);
  const auto overflow = f.Enum("verticalOverflow", VerticalOverflow::Overflow, {"Overflow", "Truncate"});
  const GraphicFields graphic = ReadGraphic(f);
  if (fontSize <= 0) f.Fail("fontSize", "must be above 0");
  // The lower bound matters only when best fit is on. A "fontSize" of 8 alone is fine, but with
  // "bestFit" it fails unless "bestFitMinSize" is lowered too, because the default of 10 exceeds
  // 8.
  if (bestFit && (minSize <= 0 || minSize > fontSize)) f.Fail("bestFitMinSize", "must lie in 1..fontSize");
  return [=](Node& node) {
    auto* label = node.AddComponent<Text>();
    Apply(graphic, *label);
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetBestFit(bestFit, minSize);
    label->SetWrap(wrap);
    label->SetOverflow(overflow);
  };
}

ComponentBuilder ButtonFactory(ComponentFields& f) {
  const bool interactable = f.Bool("interactable", true);
  return [=](Node& node) { node.AddComponent<Button>()->SetInteractable(interactable); };
}

ComponentBuilder GroupFactory(ComponentFields& f) {
  const float alpha = f.Float("alpha", 1.0f);
  const bool interactable = f.Bool("interactable", true);
  const bool blocks = f.Bool("blocksRaycasts", true);
  const bool ignoreParents = f.Bool("ignoreParentGroups", false);
  if (alpha < 0.0f || alpha > 1.0f) f.Fail("alpha", "must lie in 0..1");
  return [=](Node& node) {
    auto* group = node.AddComponent<CanvasGroup>();
    group->SetAlpha(alpha);
    group->SetInteractable(interactable);
    group->SetBlocksRaycasts(blocks);
    group->SetIgnoreParentGroups(ignoreParents);
  };
}

ComponentBuilder MaskFactory(ComponentFields& f) {
  const bool show = f.Bool("showMaskGraphic", true);
  return [=](Node& node) {
    // Called for its effect, with the result dropped: the node has its rectangle before the mask
    // is added, even if the template lists no "RectTransform".
    RectTransform::Of(&node);
    node.AddComponent<Mask>()->SetShowMaskGraphic(show);
  };
}

// With no fields to read, the builder captures nothing.
ComponentBuilder RectMaskFactory(ComponentFields&) {
  return [](Node& node) {
    RectTransform::Of(&node);
    node.AddComponent<RectMask>();
  };
}

ComponentBuilder GridFactory(ComponentFields& f) {
  const glm::vec2 cell = f.Vec2("cellSize", glm::vec2(100.0f));
  const glm::vec2 spacing = f.Vec2("spacing", glm::vec2(0.0f));
  const glm::vec4 pad = f.Vec4("padding", glm::vec4(0.0f));
  const auto corner = f.Enum("startCorner", Corner::UpperLeft, {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"});
  const auto axis = f.Enum("startAxis", Axis::Horizontal, {"Horizontal", "Vertical"});
  const TextAnchor alignment = ReadAnchor(f, "childAlignment", TextAnchor::UpperLeft);
  const auto constraint =
      f.Enum("constraint", GridConstraint::Flexible, {"Flexible", "FixedColumnCount", "FixedRowCount"});
  const int count = f.Int("constraintCount", 2);
  // Both sides must be strictly positive, and the negated form refuses NaN too; spacing and
  // padding may be zero.
  if (!(cell.x > 0.0f && cell.y > 0.0f)) f.Fail("cellSize", "must be above 0 both ways");
  if (spacing.x < 0.0f || spacing.y < 0.0f) f.Fail("spacing", "cannot be negative");
  if (pad.x < 0.0f || pad.y < 0.0f || pad.z < 0.0f || pad.w < 0.0f) f.Fail("padding", "cannot be negative");
  // Checked even for "Flexible", since the count is handed over together with the constraint in
  // every case.
  if (count < 1) f.Fail("constraintCount", "must be at least 1");
  return [=](Node& node) {
    auto* grid = node.AddComponent<GridLayout>();
    grid->SetCellSize(cell);
    grid->SetSpacing(spacing);
    grid->SetPadding({pad.x, pad.y, pad.z, pad.w});
    grid->SetStartCorner(corner);
    grid->SetStartAxis(axis);
    grid->SetChildAlignment(alignment);
    grid->SetConstraint(constraint, count);
  };
}

ComponentBuilder ScrollFactory(ComponentFields& f) {
  // "Vertical" comes first here, unlike the grid's "startAxis" list; the two lists belong to
  // different enumerations and cannot be swapped.
  const auto direction = f.Enum("direction", ScrollDirection::Vertical, {"Vertical", "Horizontal"});
  const float itemSize = f.Float("itemSize", 100.0f);
  const float spacing = f.Float("spacing", 0.0f);
  const glm::vec2 pad = f.Vec2("padding", glm::vec2(0.0f));
  const int margin = f.Int("margin", 1);
  if (!(itemSize > 0.0f)) f.Fail("itemSize", "must be above 0");
  if (spacing < 0.0f) f.Fail("spacing", "cannot be negative");
  if (pad.x < 0.0f || pad.y < 0.0f) f.Fail("padding", "cannot be negative");
  if (margin < 0) f.Fail("margin", "cannot be negative");
  return [=](Node& node) {
    auto* list = node.AddComponent<ScrollList>();
    list->SetDirection(direction);
    list->SetItemSize(itemSize);
    list->SetSpacing(spacing);
    list->SetPadding(pad.x, pad.y);
    list->SetMargin(margin);
  };
}

// The builder keeps the bare clock pointer and gives it to each view it makes, so a clock that is
// passed must outlive the builders and those views. Null is accepted.
ComponentBuilder ScrollViewFactory(const Clock* clock, ComponentFields& f) {
  const auto direction = f.Enum("direction", ScrollDirection::Vertical, {"Vertical", "Horizontal"});
  const bool inertia = f.Bool("inertia", true);
  const float deceleration = f.Float("decelerationRate", ScrollView::kDefaultDecelerationRate);
  const float wheelStep = f.Float("wheelStep", ScrollView::kDefaultWheelStep);
  if (deceleration < 0.0f || deceleration > 1.0f) f.Fail("decelerationRate", "must lie in 0..1");
  if (wheelStep < 0.0f) f.Fail("wheelStep", "cannot be negative");
  return [=](Node& node) {
    auto* view = node.AddComponent<ScrollView>(clock);
    view->SetDirection(direction);
    view->SetInertia(inertia);
    view->SetDecelerationRate(deceleration);
    view->SetWheelStep(wheelStep);
  };
}

ComponentBuilder WorldCanvasFactory(ComponentFields& f) {
  const glm::vec2 size = f.Vec2("size", WorldCanvas::kDefaultSize);
  const int sortingOrder = f.Int("sortingOrder", 0);
  // A negative size is refused here, although SetSize would quietly raise it to zero; a mistake in
  // a template is thus reported. Zero is allowed.
  if (size.x < 0.0f || size.y < 0.0f) f.Fail("size", "cannot be negative");
  return [=](Node& node) {
    auto* canvas = node.AddComponent<WorldCanvas>();
    // SetSize also rewrites the node's rectangle: anchors at 0, pivot at the middle and this size.
    // Those values from a "RectTransform" built earlier on the same node are therefore replaced.
    canvas->SetSize(size);
    canvas->SetSortingOrder(sortingOrder);
  };
}

}  // namespace

// The names given here are the type names templates use, so renaming one breaks the files that
// mention it.
void RegisterUiComponents(ComponentRegistry& registry, SpriteSizeLookup spriteSizes, const Clock* clock) {
  registry.Register("RectTransform", RectFactory);
  // Image and ScrollView need more than their fields, so lambdas carry the extra argument and keep
  // the one-parameter shape of the other factories. The lookup is moved into this one, which
  // leaves the parameter unusable afterwards.
  registry.Register("Image", [sizes = std::move(spriteSizes)](ComponentFields& f) { return ImageFactory(sizes, f); });
  registry.Register("Text", TextFactory);
  registry.Register("Button", ButtonFactory);
  registry.Register("CanvasGroup", GroupFactory);
  registry.Register("Mask", MaskFactory);
  registry.Register("RectMask", RectMaskFactory);
  registry.Register("GridLayout", GridFactory);
  registry.Register("ScrollList", ScrollFactory);
  registry.Register("ScrollView", [clock](ComponentFields& f) { return ScrollViewFactory(clock, f); });
  registry.Register("WorldCanvas", WorldCanvasFactory);
}

}  // namespace engine::ui
