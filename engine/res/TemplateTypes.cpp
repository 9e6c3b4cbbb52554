/*
 * Turns the JSON fields of the scene's cameras, particle effects, labels, cubes and voxel figures
 * into components. Each factory runs when a template is read: it takes its fields with defaults,
 * reports bad values through Fail, and returns a builder holding copies of the values. The builder
 * runs later, once for each instance, and sees no JSON. Factories carry on after a fault and still
 * return a builder, since the loader looks at Faulted() afterwards.
 */
#include "engine/res/TemplateTypes.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Camera.h"
#include "engine/scene/Effects.h"
#include "engine/scene/RenderComponents.h"

namespace engine {

namespace {

// Callbacks cannot be written in a file; code sets those.
EndAction ReadEndAction(ComponentFields& f) {
  // The names must stay in the order of EndAction's values, because Enum casts the position found:
  // "hide" is at position 1 and becomes the enumerator with value 1.
  return f.Enum("endAction", EndAction::None, {"none", "hide", "destroy"});
}

ComponentBuilder CameraFactory(ComponentFields& f) {
  const bool enabled = f.Bool("enabled", true);
  const bool orthographic = f.Bool("orthographic", false);
  const float fieldOfView = f.Float("fieldOfView", 60.0f);
  const float size = f.Float("orthographicSize", 5.0f);
  const float nearPlane = f.Float("nearClipPlane", 0.3f);
  const float farPlane = f.Float("farClipPlane", 1000.0f);
  // The negated comparisons in these checks also refuse NaN, which a plain `<= 0` would let
  // through.
  if (!(fieldOfView > 0.0f && fieldOfView < 180.0f)) f.Fail("fieldOfView", "must lie between 0 and 180 degrees");
  if (!(nearPlane > 0.0f)) f.Fail("nearClipPlane", "must be above 0");
  // Checked against the near plane in use, given or default: a file that sets only nearClipPlane
  // to 1000 is refused, as the default far plane is 1000 too.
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

// Each field's fallback is the value a fresh ParticleSettings already holds, so the defaults live
// in that struct alone and a file names just what it changes.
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
  // Zero passes for burst, maxParticles and rate, but not for lifetime.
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
  // The builder casts the seed to an unsigned 64-bit number, where -1 would turn into
  // 18446744073709551615. Every instance of the template gets the same seed.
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

ComponentBuilder CubeFactory(ComponentFields& f) {
  CubeRenderer proto;
  proto.SetSize(f.Vec3("size", glm::vec3(1.0f)));
  proto.SetColor(f.Color("color", glm::vec4(1.0f)));
  proto.SetCastShadow(f.Bool("castShadow", true));
  proto.SetReceiveShadow(f.Bool("receiveShadow", false));
  // Read back from the prototype, so the check sees the size the builder will use. One flat side
  // is enough to refuse it, as in [1, 0, 1].
  const glm::vec3 s = proto.Size();
  if (s.x <= 0.0f || s.y <= 0.0f || s.z <= 0.0f) f.Fail("size", "must be positive");
  // Copied field by field: a component's own bookkeeping (its node) must not
  // travel with the prototype.
  return [proto](Node& node) {
    auto* c = node.AddComponent<CubeRenderer>(proto.Size(), proto.Color());
    c->SetCastShadow(proto.CastShadow());
    c->SetReceiveShadow(proto.ReceiveShadow());
  };
}

// A palette entry: "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
glm::vec4 ParseColor(const nlohmann::json& j, bool& ok) {
  ok = false;
  glm::vec4 c(1.0f);
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // This must come before the stoi below, which throws on text without digits and would accept a
    // sign or a space.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      return c;
    // Two digits make one channel: i = 1, 3, 5, 7 give channels 0 to 3. "#FF8000" becomes 1,
    // 128/255 (about 0.502), 0, and alpha keeps the 1 it started with.
    for (std::size_t i = 1; i + 1 < s.size(); i += 2)
      c[static_cast<int>(i / 2)] = static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
    ok = true;
  } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return glm::vec4(1.0f);
      c[static_cast<int>(i)] = j[i].get<float>();
    }
    ok = true;
  }
  return c;
}

ComponentBuilder FigureFactory(ComponentFields& f) {
  VoxelFigure proto;
  proto.SetCubeSize(f.Float("cubeSize", 0.25f));
  if (proto.CubeSize() <= 0.0f) f.Fail("cubeSize", "must be positive");
  // The palette has to be read before the cubes, whose colour indices are checked against its
  // size.
  if (const nlohmann::json* palette = f.Raw("palette")) {
    if (!palette->is_array()) f.Fail("palette", "expected an array of colours");
    else
      for (const auto& c : *palette) {
        bool ok = false;
        // A bad colour is still added, so later entries keep their indices; the fault recorded
        // next refuses the template anyway.
        proto.Palette().push_back(ParseColor(c, ok));
        if (!ok) f.Fail("palette", "expected a colour");
      }
  }
  if (const nlohmann::json* cubes = f.Raw("cubes")) {
    if (!cubes->is_array()) f.Fail("cubes", "expected an array of [x, y, z, colour]");
    else
      for (const auto& c : *cubes) {
        // JSON numbers written with a fraction, even 1.0, are not integers here. Coordinates may
        // be negative, the colour index may not.
        if (!c.is_array() || c.size() != 4 || !c[0].is_number_integer() || !c[1].is_number_integer() ||
            !c[2].is_number_integer() || !c[3].is_number_unsigned()) {
          f.Fail("cubes", "expected [x, y, z, colour] of whole numbers");
          break;
        }
        const unsigned color = c[3].get<unsigned>();
        // With three colours the valid indices are 0 to 2; without a palette even 0 is refused.
        if (color >= proto.Palette().size()) {
          f.Fail("cubes", "colour index past the palette");
          break;
        }
        proto.Cubes().push_back({glm::ivec3(c[0].get<int>(), c[1].get<int>(), c[2].get<int>()),
                                 static_cast<std::uint8_t>(color)});
      }
  }
  // Captures the three values instead of the prototype, and each instance is assigned its own
  // copy, so changing one figure's cubes leaves the others alone.
  return [palette = proto.Palette(), cubes = proto.Cubes(), size = proto.CubeSize()](Node& node) {
    auto* c = node.AddComponent<VoxelFigure>();
    c->Palette() = palette;
    c->Cubes() = cubes;
    c->SetCubeSize(size);
  };
}

}  // namespace

// The clock pointer is copied into the particle and label builders, so the clock must outlive any
// use of templates read with this registry. A type name already taken keeps its earlier factory.
void RegisterSceneComponents(ComponentRegistry& registry, const Clock* clock) {
  registry.Register("Camera", CameraFactory);
  registry.Register("ParticleEffect", [clock](ComponentFields& f) { return ParticleFactory(clock, f); });
  registry.Register("TextLabel3D", [clock](ComponentFields& f) { return LabelFactory(clock, f); });
  registry.Register("CubeRenderer", CubeFactory);
  registry.Register("VoxelFigure", FigureFactory);
}

}  // namespace engine
