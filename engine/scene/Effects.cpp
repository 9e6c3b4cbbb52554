#include "engine/scene/Effects.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Clock.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318531f;

// Runs an effect's end. Always the last thing its caller does: destroying
// the node outside a frame's walk frees the effect at once.
void RunEnd(Node* node, EndAction action, std::function<void()> callback) {
  switch (action) {
    case EndAction::None:
      return;
    case EndAction::Hide:
      node->SetActive(false);
      return;
    case EndAction::Destroy:
      if (Scene* scene = node->GetScene())
        scene->Destroy(node);
      else
        node->SetActive(false);
      return;
    case EndAction::Callback:
      if (callback) callback();
      return;
  }
}

float Jitter(Random& random, float value, float jitter) {
  return jitter > 0.0f ? value + random.Float(-jitter, jitter) : value;
}

// A unit vector in the cone of `halfAngle` degrees around +Y, even over the
// cone's cap.
glm::vec3 InCone(Random& random, float halfAngle) {
  const float minCos = std::cos(glm::radians(std::clamp(halfAngle, 0.0f, 180.0f)));
  const float cosTheta = minCos < 1.0f ? random.Float(minCos, 1.0f) : 1.0f;
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = random.Float(0.0f, kTwoPi);
  return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

}  // namespace

ParticleEffect::ParticleEffect(const Clock* clock, std::uint64_t seed) : clock_(clock), random_(seed) {}

void ParticleEffect::SetSeed(std::uint64_t seed) { random_.Seed(seed); }

void ParticleEffect::SetEndAction(EndAction action, std::function<void()> callback) {
  defaultAction_ = action;
  defaultCallback_ = std::move(callback);
}

void ParticleEffect::Play() {
  Play(settings_.duration, defaultAction_, defaultCallback_);
  looping_ = settings_.loop;
}

void ParticleEffect::Play(float seconds, EndAction action, std::function<void()> callback) {
  SetStepping(true);
  playing_ = true;
  looping_ = false;
  length_ = std::max(seconds, 0.0f);
  elapsed_ = 0.0f;
  rateEmitted_ = 0;
  action_ = action;
  callback_ = std::move(callback);
  Emit(settings_.burst);
}

void ParticleEffect::Stop() {
  playing_ = false;
  callback_ = nullptr;
}

void ParticleEffect::Clear() { particles_.clear(); }

void ParticleEffect::Start() {
  if (settings_.playOnStart) Play();
  // An effect waiting for its Play costs the frame nothing (a button's burst
  // waits most of the game).
  SetStepping(IsAlive());
}

void ParticleEffect::Update() {
  if (clock_) Advance(static_cast<float>(clock_->DeltaTime()));
  if (!IsAlive()) SetStepping(false);
}

void ParticleEffect::Emit(int count) {
  const Node* node = GetNode();
  const glm::vec3 origin = node->Position();
  const glm::quat rotation = node->Rotation();
  const int room = std::max(settings_.maxParticles - static_cast<int>(particles_.size()), 0);
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin;
    if (settings_.radius > 0.0f) {
      p.position += InCone(random_, 180.0f) * settings_.radius * std::cbrt(random_.Float(0.0f, 1.0f));
    }
    p.velocity = rotation * InCone(random_, settings_.spread) * Jitter(random_, settings_.speed, settings_.speedJitter);
    p.lifetime = std::max(Jitter(random_, settings_.lifetime, settings_.lifetimeJitter), 1e-3f);
    p.size = settings_.startSize;
    p.color = settings_.startColor;
    particles_.push_back(p);
  }
}

void ParticleEffect::Simulate(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += settings_.gravity * dt;
    p.position += p.velocity * dt;
    const float t = std::min(p.age / p.lifetime, 1.0f);
    p.size = settings_.startSize + (settings_.endSize - settings_.startSize) * t;
    p.color = glm::mix(settings_.startColor, settings_.endColor, t);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

// Emission by rate is counted from the start of the pass rather than summed
// frame by frame, so a play of 1 s at 10 per second gives exactly 10
// particles whatever the frame times were.
void ParticleEffect::EmitUntil(float passTime) {
  const double due = std::min(std::floor(static_cast<double>(settings_.rate) * passTime), 1e12);
  const auto dueCount = static_cast<std::int64_t>(due);
  if (dueCount <= rateEmitted_) return;
  const auto owed = std::min<std::int64_t>(dueCount - rateEmitted_, settings_.maxParticles);
  rateEmitted_ = dueCount;  // what found no room is not owed later
  Emit(static_cast<int>(owed));
}

void ParticleEffect::Advance(float dt) {
  Simulate(std::max(dt, 0.0f));
  if (!playing_) return;
  elapsed_ += std::max(dt, 0.0f);

  if (looping_) {
    // Every pass of a loop starts with its burst.
    while (length_ > 0.0f && elapsed_ >= length_) {
      EmitUntil(length_);
      elapsed_ -= length_;
      rateEmitted_ = 0;
      Emit(settings_.burst);
    }
    EmitUntil(elapsed_);
    return;
  }
  EmitUntil(std::min(elapsed_, length_));
  if (elapsed_ < length_) return;
  playing_ = false;
  RunEnd(GetNode(), std::exchange(action_, EndAction::None), std::exchange(callback_, nullptr));
}

void TextLabel3D::SetLifetime(float seconds, EndAction action, std::function<void()> callback) {
  SetStepping(true);
  lifetime_ = seconds;
  age_ = 0.0f;
  ended_ = false;
  action_ = action;
  callback_ = std::move(callback);
}

void TextLabel3D::Update() {
  if (clock_) Advance(static_cast<float>(clock_->DeltaTime()));
  // Shown for good, or its end has come: nothing to count until the next
  // lifetime.
  if (ended_ || lifetime_ <= 0.0f) SetStepping(false);
}

void TextLabel3D::Advance(float dt) {
  age_ += std::max(dt, 0.0f);
  if (ended_ || lifetime_ <= 0.0f || age_ < lifetime_) return;
  ended_ = true;
  RunEnd(GetNode(), std::exchange(action_, EndAction::None), std::exchange(callback_, nullptr));
}

}  // namespace engine
