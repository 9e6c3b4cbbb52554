#include "engine/render/RenderComponents.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

ComponentBuilder CubeFactory(ComponentFields& f) {
  CubeRenderer proto;
  proto.SetSize(f.Vec3("size", glm::vec3(1.0f)));
  proto.SetColor(f.Color("color", glm::vec4(1.0f)));
  proto.SetCastShadow(f.Bool("castShadow", true));
  proto.SetReceiveShadow(f.Bool("receiveShadow", false));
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
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      return c;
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
  if (const nlohmann::json* palette = f.Raw("palette")) {
    if (!palette->is_array()) f.Fail("palette", "expected an array of colours");
    else
      for (const auto& c : *palette) {
        bool ok = false;
        proto.Palette().push_back(ParseColor(c, ok));
        if (!ok) f.Fail("palette", "expected a colour");
      }
  }
  if (const nlohmann::json* cubes = f.Raw("cubes")) {
    if (!cubes->is_array()) f.Fail("cubes", "expected an array of [x, y, z, colour]");
    else
      for (const auto& c : *cubes) {
        if (!c.is_array() || c.size() != 4 || !c[0].is_number_integer() || !c[1].is_number_integer() ||
            !c[2].is_number_integer() || !c[3].is_number_unsigned()) {
          f.Fail("cubes", "expected [x, y, z, colour] of whole numbers");
          break;
        }
        const unsigned color = c[3].get<unsigned>();
        if (color >= proto.Palette().size()) {
          f.Fail("cubes", "colour index past the palette");
          break;
        }
        proto.Cubes().push_back({glm::ivec3(c[0].get<int>(), c[1].get<int>(), c[2].get<int>()),
                                 static_cast<std::uint8_t>(color)});
      }
  }
  return [palette = proto.Palette(), cubes = proto.Cubes(), size = proto.CubeSize()](Node& node) {
    auto* c = node.AddComponent<VoxelFigure>();
    c->Palette() = palette;
    c->Cubes() = cubes;
    c->SetCubeSize(size);
  };
}

}  // namespace

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register("CubeRenderer", CubeFactory);
  registry.Register("VoxelFigure", FigureFactory);
}

}  // namespace engine
