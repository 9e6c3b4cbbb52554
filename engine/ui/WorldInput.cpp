#include "engine/ui/WorldInput.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/UIRoot.h"
#include "engine/ui/WorldCanvas.h"

namespace engine::ui {

namespace {

// Where the ray meets the z = 0 plane of `node`, in the node's units, and how
// far along the ray (world units); none when it runs along the plane, meets
// it behind its start, or the node is scaled to nothing.
struct PlaneHit {
  glm::vec2 local{0.0f};
  float distance = 0.0f;
};

std::optional<PlaneHit> OnPlane(const Node& node, const Ray& ray) {
  const glm::mat4& world = node.LocalToWorld();
  const float det = glm::determinant(world);
  if (!std::isfinite(det) || std::abs(det) < 1e-18f) return std::nullopt;
  const glm::mat4 toLocal = glm::inverse(world);
  const glm::vec3 origin(toLocal * glm::vec4(ray.origin, 1.0f));
  const glm::vec3 along(toLocal * glm::vec4(ray.direction, 0.0f));
  if (std::abs(along.z) < 1e-12f) return std::nullopt;
  // The map is affine: a step of t along `along` is t world units along the ray.
  const float t = -origin.z / along.z;
  if (!(t >= 0.0f)) return std::nullopt;
  return PlaneHit{glm::vec2(origin + along * t), t};
}

struct Found {
  Node* element = nullptr;
  const Node* canvas = nullptr;
  float distance = 0.0f;
  int sortingOrder = 0;
};

// Canvases are found wherever they stand; one inside another's tree is part
// of that tree (hit with it, not on its own).
void Collect(Node& node, const Ray& ray, Found& best) {
  if (!node.ActiveSelf()) return;
  if (const auto* canvas = node.GetComponent<WorldCanvas>()) {
    const auto plane = OnPlane(node, ray);
    if (!plane) return;
    // Canvases laid on one plane (a label over its panel) meet the ray at
    // the same distance but for rounding: there the sorting order decides.
    const float tie = 1e-4f * std::max(1.0f, best.distance);
    const bool better = !best.element || plane->distance < best.distance - tie ||
                        (plane->distance <= best.distance + tie && canvas->SortingOrder() > best.sortingOrder);
    if (!better) return;
    LayOut(node);  // as it is read
    const LocalPointFn under = [&ray](const Node& n) -> std::optional<glm::vec2> {
      const auto at = OnPlane(n, ray);
      return at ? std::optional<glm::vec2>(at->local) : std::nullopt;
    };
    if (Node* hit = FrontmostElement(node, under)) best = {hit, &node, plane->distance, canvas->SortingOrder()};
    return;
  }
  for (const auto& child : node.Children()) Collect(*child, ray, best);
}

}  // namespace

PressHit WorldInput::Under(glm::vec2 screenPx) {
  if (!camera_ || !camera_->Enabled() || !camera_->GetNode() || !camera_->GetNode()->ActiveInHierarchy() ||
      !root_.ActiveInHierarchy())
    return {};
  Found best;
  Collect(root_, camera_->ScreenPointToRay(screenPx), best);
  // Handlers are looked for up to the canvas, not in the scene around it.
  return {best.element, best.canvas ? best.canvas->Parent() : nullptr};
}

Node* WorldInput::HitTest(glm::vec2 screenPx) { return Under(screenPx).element; }

bool WorldInput::PointerDown(glm::vec2 screenPx) {
  press_.Down(screenPx, [this](glm::vec2 p) { return Under(p); });
  if (press_.HoldsHandler()) return true;
  press_.Cancel();
  return false;
}

bool WorldInput::PointerMove(glm::vec2 screenPx) {
  if (!press_.IsDown()) return false;
  press_.Move(screenPx);
  if (!press_.DraggedOff()) return true;
  press_.Cancel();
  return false;
}

bool WorldInput::PointerUp(glm::vec2 screenPx) {
  return press_.Up(screenPx, [this](glm::vec2 p) { return Under(p); });
}

}  // namespace engine::ui
