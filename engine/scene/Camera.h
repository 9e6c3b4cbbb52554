#pragma once
// The scene camera: a component that looks along its node's forward axis
// (+Z, up +Y, right +X, as in the engines our content is authored for), with
// a perspective or orthographic lens. The renderer draws with ViewMatrix()
// and ProjectionMatrix(); the game turns pointer positions into rays with
// ScreenPointToRay and places overlays with WorldToScreenPoint.
//
// Screen points are in pixels with the origin at the bottom-left corner of
// the viewport, y up. The viewport size comes from the platform layer
// (SetPixelSize on every resize); until then it is the reference portrait
// screen, 750 x 1334.
#include <glm/glm.hpp>

#include "engine/scene/Node.h"

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  static constexpr int kReferenceWidth = 750;
  static constexpr int kReferenceHeight = 1334;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Vertical field of view in degrees (perspective).
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  // Half the height of the view in world units (orthographic).
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // Distances along the forward axis; nothing nearer or farther is drawn.
  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float distance) { near_ = distance; }
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float distance) { far_ = distance; }

  // Viewport size in pixels; a size below one pixel is taken as one.
  void SetPixelSize(int width, int height);
  int PixelWidth() const { return width_; }
  int PixelHeight() const { return height_; }
  float Aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

  // World to view space, in the OpenGL convention (the camera looks down -Z
  // there): the node's rotation and position, without its scale.
  glm::mat4 ViewMatrix() const;
  // View to clip space, depth mapped to -1..1.
  glm::mat4 ProjectionMatrix() const;

  // The ray from the camera through a screen point: it starts on the near
  // plane; perspective rays spread from the eye, orthographic ones all run
  // along the forward axis.
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  // x, y: the pixel the point shows at; z: its depth, the distance in front
  // of the camera along the forward axis (negative behind the camera, where
  // x and y are mirrored and mean nothing to the player).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The inverse: pixel (x, y) at depth z in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

 private:
  // A screen pixel as -1..1 across the viewport.
  glm::vec2 ScreenToNdc(const glm::vec2& screen) const;
  // Half the view's width and height: at unit depth for a perspective lens,
  // in world units for an orthographic one.
  glm::vec2 HalfExtent() const;

  bool enabled_ = true;
  bool orthographic_ = false;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  int width_ = kReferenceWidth;
  int height_ = kReferenceHeight;
};

// The camera to draw with: the first enabled Camera, in tree order, on a node
// shown in the hierarchy (a portal switches the scene's camera off and brings
// its own). None when no camera is both.
Camera* FindEnabledCamera(const Node& root);

}  // namespace engine
