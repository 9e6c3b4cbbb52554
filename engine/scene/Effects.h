#pragma once
// Small visual effects: particle bursts and floating 3D text labels. Both are
// plain components the renderer reads; the simulation runs on the CPU so the
// headless driver and the tests see the same particles the window draws.
//
// Each effect advances by the frame time of the clock it was given (from its
// Update), or by hand through Advance(dt) when it has no clock. Given the
// same seed and the same frame times, an effect makes the same particles.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Random.h"
#include "engine/scene/Node.h"

namespace engine {

class Clock;

// What an effect does to its node when its time is up.
enum class EndAction {
  None,      // nothing: the node stays as it is
  Hide,      // the node is deactivated
  Destroy,   // the node is destroyed at the end of the frame's walk (hidden
             // instead when it is not in a scene: nothing could own the end)
  Callback,  // the effect's callback runs
};

// How a particle effect looks and moves. Randomised values are drawn evenly
// between value - jitter and value + jitter.
struct ParticleSettings {
  float duration = 1.0f;  // seconds a play lasts
  bool loop = false;      // plays again and again; never reaches its end action
  bool playOnStart = false;
  int burst = 10;            // particles emitted at once when a play starts
  float rate = 0.0f;         // particles per second while playing
  int maxParticles = 100;    // more are not emitted while this many live
  float lifetime = 1.0f;     // seconds a particle lives
  float lifetimeJitter = 0.0f;
  float speed = 2.0f;        // world units per second, at emission
  float speedJitter = 0.0f;
  // Half-angle in degrees of the cone around the node's up axis (+Y) that
  // particles leave in: 0 straight up, 90 a hemisphere, 180 every way.
  float spread = 30.0f;
  float radius = 0.0f;  // emitted from a random point in this sphere around the node
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float startSize = 0.1f;  // world units
  float endSize = 0.1f;
};

// A live particle, in world space: particles stay where they were emitted
// when the node moves on.
struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.1f;      // current, between the start and end size
  glm::vec4 color{1.0f};  // current, between the start and end colour
};

class ParticleEffect : public Component {
 public:
  explicit ParticleEffect(const Clock* clock = nullptr, std::uint64_t seed = 1);

  const ParticleSettings& Settings() const { return settings_; }
  void SetSettings(const ParticleSettings& settings) { settings_ = settings; }
  // Restarts the random sequence.
  void SetSeed(std::uint64_t seed);

  // The end action and callback used by Play() without arguments.
  void SetEndAction(EndAction action, std::function<void()> callback = {});

  // Starts a play of the settings' duration with the set end action.
  void Play();
  // Starts a play of `seconds` (which wins over the settings' duration and
  // loop) ending with `action`. A play in progress is replaced: its end
  // action never runs. Particles already flying go on.
  void Play(float seconds, EndAction action, std::function<void()> callback = {});
  // Stops emitting without the end action; flying particles live on.
  void Stop();
  // Removes every particle.
  void Clear();

  bool IsPlaying() const { return playing_; }
  // Playing, or particles still flying.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  float PlayTime() const { return elapsed_; }
  const std::vector<Particle>& Particles() const { return particles_; }

  // Moves the effect on by `dt` seconds: particles age, fall and fade, new
  // ones are emitted, and a play whose time is up ends (emission stops, then
  // the end action runs, last: it may destroy the node).
  void Advance(float dt);

  void Start() override;
  void Update() override;

 private:
  void Emit(int count);
  void EmitUntil(float passTime);
  void Simulate(float dt);

  const Clock* clock_;
  Random random_;
  ParticleSettings settings_;
  EndAction defaultAction_ = EndAction::None;
  std::function<void()> defaultCallback_;
  EndAction action_ = EndAction::None;
  std::function<void()> callback_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool looping_ = false;
  float length_ = 0.0f;
  float elapsed_ = 0.0f;
  std::int64_t rateEmitted_ = 0;  // particles the rate has emitted this pass
};

// A line of text placed in the world (coin gains floating over a floor).
class TextLabel3D : public Component {
 public:
  explicit TextLabel3D(const Clock* clock = nullptr) : clock_(clock) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const glm::vec4& Color() const { return color_; }
  void SetColor(const glm::vec4& color) { color_ = color; }
  // Height of a line in world units.
  float Size() const { return size_; }
  void SetSize(float size) { size_ = size; }
  // Turned to face the camera when drawn, rather than along the node.
  bool Billboard() const { return billboard_; }
  void SetBillboard(bool billboard) { billboard_ = billboard; }

  // Shows the label for `seconds` (0 or less: for good), then `action`. The
  // age starts over; a label shown for good is not aged.
  void SetLifetime(float seconds, EndAction action = EndAction::None, std::function<void()> callback = {});
  float Lifetime() const { return lifetime_; }
  float Age() const { return age_; }
  bool Expired() const { return ended_; }

  // Ages the label; past its lifetime the end action runs once, last.
  void Advance(float dt);
  void Update() override;

 private:
  const Clock* clock_;
  std::string text_;
  glm::vec4 color_{1.0f};
  float size_ = 0.5f;
  bool billboard_ = true;
  float lifetime_ = 0.0f;
  float age_ = 0.0f;
  bool ended_ = false;
  EndAction action_ = EndAction::None;
  std::function<void()> callback_;
};

}  // namespace engine
