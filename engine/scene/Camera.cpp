/*
 * Converts between world space and screen pixels for a camera on a node, and picks the camera to
 * draw with. Rays and point conversions don't use the two matrices: they work from the node's pose
 * and HalfExtent, so a change to the lens must be made both there and in ProjectionMatrix, or
 * picking and drawing drift apart.
 */
#include "engine/scene/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Kept at 1 or more because Aspect and ScreenToNdc divide by these: 0 x 0 becomes 1 x 1.
void Camera::SetPixelSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

// Camera space here has +Z forward; the view matrix flips Z so that the
// renderer gets the usual OpenGL view space, looking down -Z.
glm::mat4 Camera::ViewMatrix() const {
  const Node* node = GetNode();
  const glm::mat4 eye = glm::translate(glm::mat4(1.0f), node->Position()) * glm::mat4_cast(node->Rotation());
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(eye);
}

glm::mat4 Camera::ProjectionMatrix() const {
  if (orthographic_) {
    const glm::vec2 h = HalfExtent();
    return glm::ortho(-h.x, h.x, -h.y, h.y, near_, far_);
  }
  return glm::perspective(glm::radians(fieldOfView_), Aspect(), near_, far_);
}

glm::vec2 Camera::ScreenToNdc(const glm::vec2& screen) const {
  return {2.0f * screen.x / static_cast<float>(width_) - 1.0f, 2.0f * screen.y / static_cast<float>(height_) - 1.0f};
}

glm::vec2 Camera::HalfExtent() const {
  // At 60 degrees the perspective half height is tan(30) = 0.577; at 750 x 1334 the half width is
  // then about 0.325.
  const float halfHeight = orthographic_ ? orthographicSize_ : std::tan(glm::radians(fieldOfView_) * 0.5f);
  return {halfHeight * Aspect(), halfHeight};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  const Node* node = GetNode();
  const glm::quat rot = node->Rotation();
  const glm::vec2 at = ScreenToNdc(screen) * HalfExtent();
  Ray ray;
  if (orthographic_) {
    ray.origin = node->Position() + rot * glm::vec3(at, near_);
    ray.direction = rot * glm::vec3(0.0f, 0.0f, 1.0f);
  } else {
    const glm::vec3 through = glm::vec3(at, 1.0f);  // at unit depth
    // Uses `through` before it is normalized: its z is 1, so the product lies exactly near_ ahead,
    // where a unit vector would fall short off the axis.
    ray.origin = node->Position() + rot * (through * near_);
    ray.direction = glm::normalize(rot * through);
  }
  return ray;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const Node* node = GetNode();
  const glm::vec3 local = glm::inverse(node->Rotation()) * (world - node->Position());
  glm::vec2 ndc = glm::vec2(local) / HalfExtent();
  if (!orthographic_) ndc /= local.z;
  const glm::vec2 pixel = (ndc + 1.0f) * 0.5f * glm::vec2(static_cast<float>(width_), static_cast<float>(height_));
  return {pixel, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const Node* node = GetNode();
  glm::vec2 at = ScreenToNdc(glm::vec2(screen)) * HalfExtent();
  // The perspective extent is per unit of depth, so an offset of 0.5 becomes 5 world units at
  // depth 10.
  if (!orthographic_) at *= screen.z;
  return node->Position() + node->Rotation() * glm::vec3(at, screen.z);
}

namespace {

Camera* FindShown(const Node& node) {
  // The node's own flag is enough: ancestors were tested on the way down, and those above the root
  // by FindEnabledCamera.
  if (!node.ActiveSelf()) return nullptr;
  for (const auto& comp : node.Components())
    if (auto* camera = dynamic_cast<Camera*>(comp.get()); camera && camera->Enabled()) return camera;
  for (const auto& child : node.Children())
    if (Camera* camera = FindShown(*child)) return camera;
  return nullptr;
}

}  // namespace

Camera* FindEnabledCamera(const Node& root) { return root.ActiveInHierarchy() ? FindShown(root) : nullptr; }

}  // namespace engine
