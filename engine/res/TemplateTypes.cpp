#include "engine/res/TemplateTypes.h"

#include <string>

#include "engine/scene/Camera.h"
#include "engine/scene/Effects.h"

namespace engine {

namespace {

// Callbacks cannot be written in a file; code sets those.
EndAction ReadEndAction(ComponentFields& f) {
  return f.Enum("endAction", EndAction::None, {"none", "hide", "destroy"});
}

ComponentBuilder CameraFactory(ComponentFields& f) {
  const bool enabled = f.Bool("enabled", true);
  const bool orthographic = f.Bool("orthographic", false);
  const float fieldOfView = f.Float("fieldOfView", 60.0f);
  const float size = f.Float("orthographicSize", 5.0f);
  const float nearPlane = f.Float("nearClipPlane", 0.3f);
  const float farPlane = f.Float("farClipPlane", 1000.0f);
  if (!(fieldOfView > 0.0f && fieldOfView < 180.0f)) f.Fail("fieldOfView", "must lie between 0 and 180 degrees");
  if (!(nearPlane > 0.0f)) f.Fail("nearClipPlane", "must be above 0");
  if (!(farPlane > nearPlane)) f.Fail("farClipPlane", "must lie beyond the near plane");
  return [=](Node& node) {
    auto* camera = node.AddComponent<Camera>();
    camera->SetEnabled(enabled);
    camera->SetOrthographic(orthographic);
    camera->SetFieldOfView(fieldOfView);
    camera->SetOrthographicSize(size);
    camera->SetNearClipPlane(nearPlane);
    camera->SetFarClipPlane(farPlane);
  };
}

ParticleSettings ReadParticleSettings(ComponentFields& f) {
  ParticleSettings s;
  s.duration = f.Float("duration", s.duration);
  s.loop = f.Bool("loop", s.loop);
  s.playOnStart = f.Bool("playOnStart", s.playOnStart);
  s.burst = f.Int("burst", s.burst);
  s.rate = f.Float("rate", s.rate);
  s.maxParticles = f.Int("maxParticles", s.maxParticles);
  s.lifetime = f.Float("lifetime", s.lifetime);
  s.lifetimeJitter = f.Float("lifetimeJitter", s.lifetimeJitter);
  s.speed = f.Float("speed", s.speed);
  s.speedJitter = f.Float("speedJitter", s.speedJitter);
  s.spread = f.Float("spread", s.spread);
  s.radius = f.Float("radius", s.radius);
  s.gravity = f.Vec3("gravity", s.gravity);
  s.startColor = f.Color("startColor", s.startColor);
  s.endColor = f.Color("endColor", s.endColor);
  s.startSize = f.Float("startSize", s.startSize);
  s.endSize = f.Float("endSize", s.endSize);
  if (s.burst < 0) f.Fail("burst", "cannot be negative");
  if (s.maxParticles < 0) f.Fail("maxParticles", "cannot be negative");
  if (s.rate < 0.0f) f.Fail("rate", "cannot be negative");
  if (!(s.lifetime > 0.0f)) f.Fail("lifetime", "must be above 0");
  return s;
}

ComponentBuilder ParticleFactory(const Clock* clock, ComponentFields& f) {
  const ParticleSettings settings = ReadParticleSettings(f);
  const int seed = f.Int("seed", 1);
  const EndAction action = ReadEndAction(f);
  if (seed < 0) f.Fail("seed", "cannot be negative");
  return [=](Node& node) {
    auto* effect = node.AddComponent<ParticleEffect>(clock, static_cast<std::uint64_t>(seed));
    effect->SetSettings(settings);
    effect->SetEndAction(action);
  };
}

ComponentBuilder LabelFactory(const Clock* clock, ComponentFields& f) {
  const std::string text = f.String("text");
  const glm::vec4 color = f.Color("color", glm::vec4(1.0f));
  const float size = f.Float("size", 0.5f);
  const bool billboard = f.Bool("billboard", true);
  const float lifetime = f.Float("lifetime", 0.0f);
  const EndAction action = ReadEndAction(f);
  return [=](Node& node) {
    auto* label = node.AddComponent<TextLabel3D>(clock);
    label->SetText(text);
    label->SetColor(color);
    label->SetSize(size);
    label->SetBillboard(billboard);
    label->SetLifetime(lifetime, action);
  };
}

}  // namespace

void RegisterSceneComponents(ComponentRegistry& registry, const Clock* clock) {
  registry.Register("Camera", CameraFactory);
  registry.Register("ParticleEffect", [clock](ComponentFields& f) { return ParticleFactory(clock, f); });
  registry.Register("TextLabel3D", [clock](ComponentFields& f) { return LabelFactory(clock, f); });
}

}  // namespace engine
