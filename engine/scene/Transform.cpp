// Node transforms: local values set directly, world values derived lazily.
// A node that moves marks itself and its subtree dirty (stopping at nodes
// already dirty: below a dirty node everything is dirty), so a moved subtree
// recomputes on its next read and the rest of the scene keeps its cache.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Node.h"

namespace engine {

namespace {

constexpr float kDegToRad = 0.0174532924f;
constexpr float kRadToDeg = 57.2957795f;

glm::quat FromEulerDegrees(const glm::vec3& d) {
  const glm::quat qx = glm::angleAxis(d.x * kDegToRad, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(d.y * kDegToRad, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(d.z * kDegToRad, glm::vec3(0, 0, 1));
  return qy * qx * qz;  // z first, then x, then y
}

float Wrap360(float deg) {
  float w = std::fmod(deg, 360.0f);
  if (w < 0.0f) w += 360.0f;
  if (w >= 359.9995f) w = 0.0f;
  return w;
}

// R = Ry * Rx * Rz, so row 1 is (cx sz, cx cz, -sx) and column 2 is
// (sy cx, -sx, cy cx). The pitch comes from atan2 rather than asin: asin
// loses most of its digits near +-90 degrees, where the content often sits
// (cameras looking straight down).
glm::vec3 ToEulerDegrees(const glm::quat& q) {
  const glm::mat3 r = glm::mat3_cast(glm::normalize(q));
  auto m = [&](int row, int col) { return r[col][row]; };  // glm is column-major
  const float cx = std::hypot(m(1, 0), m(1, 1));
  const float x = std::atan2(-m(1, 2), cx);
  float y = 0.0f;
  float z = 0.0f;
  if (cx > 1e-6f) {
    y = std::atan2(m(0, 2), m(2, 2));
    z = std::atan2(m(1, 0), m(1, 1));
  } else {  // looking straight up or down: fold the roll into the yaw
    y = std::atan2(-m(2, 0), m(0, 0));
  }
  return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

glm::mat4 Compose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
  return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

// The scale left in `m` once `rotation` is taken out of it: exact for a
// plain rotate-and-scale, the closest axis-aligned scale when a rotated
// child sits under a non-uniformly scaled parent (a skew a scale cannot hold).
glm::vec3 ScaleWithout(const glm::mat3& m, const glm::quat& rotation) {
  const glm::mat3 s = glm::transpose(glm::mat3_cast(rotation)) * m;
  return {s[0][0], s[1][1], s[2][2]};
}

}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) { return FromEulerDegrees(degrees); }
glm::vec3 EulerFromQuat(const glm::quat& rotation) { return ToEulerDegrees(rotation); }

void Node::MarkDirty() {
  worldDirty_ = true;
  ++version_;
  for (auto& child : children_) {
    if (!child->worldDirty_) child->MarkDirty();
  }
}

void Node::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Node::SetLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

glm::vec3 Node::LocalEulerAngles() const { return ToEulerDegrees(localRotation_); }
void Node::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(FromEulerDegrees(degrees)); }

void Node::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkDirty();
}

const glm::mat4& Node::LocalToWorld() const {
  if (worldDirty_) {
    const glm::mat4 local = Compose(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    worldDirty_ = false;
    ++rebuilds_;
  }
  return world_;
}

glm::mat4 Node::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Node::Position() const { return glm::vec3(LocalToWorld()[3]); }

void Node::SetPosition(const glm::vec3& p) {
  SetLocalPosition(parent_ ? glm::vec3(parent_->WorldToLocal() * glm::vec4(p, 1.0f)) : p);
}

glm::quat Node::Rotation() const {
  return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
}

void Node::SetRotation(const glm::quat& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

glm::vec3 Node::EulerAngles() const { return ToEulerDegrees(Rotation()); }
void Node::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEulerDegrees(degrees)); }

glm::vec3 Node::LossyScale() const {
  return parent_ ? ScaleWithout(glm::mat3(LocalToWorld()), Rotation()) : localScale_;
}

glm::vec3 Node::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(LocalToWorld() * glm::vec4(p, 1.0f));
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(WorldToLocal() * glm::vec4(p, 1.0f));
}

glm::vec3 Node::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }

std::uint64_t Node::TransformVersion() const { return version_; }

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (!parent_) return;
  if (!parent) {
    parent = parent_;
    while (parent->parent_) parent = parent->parent_;
  }
  if (parent == parent_ || parent == this) return;
  for (const Node* a = parent; a; a = a->parent_) {
    if (a == this) return;  // never under our own subtree
  }
  const glm::mat4 world = LocalToWorld();
  const glm::quat rot = Rotation();
  const bool wasShown = ActiveInHierarchy();
  // One switch for the whole move: between two hidden parents nothing
  // comes into sight on the way.
  std::unique_ptr<Node> self = parent_->DetachQuietly(this);
  parent->AdoptQuietly(std::move(self));
  // Under a parent scaled to zero there is no local transform that keeps the
  // world one; the local values then stay as they were.
  const glm::mat4& parentWorld = parent->LocalToWorld();
  if (worldPositionStays && std::abs(glm::determinant(glm::mat3(parentWorld))) > 1e-30f) {
    const glm::mat4 local = glm::inverse(parentWorld) * world;
    localPosition_ = glm::vec3(local[3]);
    localRotation_ = glm::normalize(glm::inverse(parent->Rotation()) * rot);
    localScale_ = ScaleWithout(glm::mat3(local), localRotation_);
  }
  MarkDirty();
  if (wasShown != ActiveInHierarchy()) SwitchActivity();
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  for (std::size_t i = 0; i < sib.size(); ++i) {
    if (sib[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  const int from = SiblingIndex();
  const int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  if (from == to) return;
  std::unique_ptr<Node> self = std::move(sib[static_cast<std::size_t>(from)]);
  sib.erase(sib.begin() + from);
  sib.insert(sib.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

}  // namespace engine
