/*
 * Parses small JSON templates that use VoxelFigure and CubeRenderer and checks both outcomes. A
 * good text instantiates into a node whose components hold the written values; a bad one gives no
 * template and fills a TemplateFault with the JSON path of the faulty field. Registry has to
 * register the scene components before Parse can know their type names.
 */
#include <gtest/gtest.h>

#include "engine/res/Template.h"
#include "engine/res/TemplateTypes.h"
#include "engine/scene/RenderComponents.h"

namespace {

using engine::ComponentRegistry;
using engine::Template;
using engine::TemplateFault;

struct Registry {
  ComponentRegistry registry;
  Registry() { engine::RegisterSceneComponents(registry, nullptr); }
  std::shared_ptr<const Template> Parse(const std::string& text, TemplateFault& fault) {
    return Template::Parse(text, "Prefab/Test", registry, fault);
  }
};

TEST(RenderTemplates, VoxelFigureAndCubeReadTheirFields) {
  Registry r;
  TemplateFault fault;
  const auto t = r.Parse(R"({"components": [
      {"type": "VoxelFigure", "cubeSize": 0.5, "palette": ["#FF0000", [0, 0, 1]],
       "cubes": [[0, 0, 0, 0], [1, -2, 3, 1]]},
      {"type": "CubeRenderer", "size": [1, 2, 3], "color": "#00FF00", "receiveShadow": true, "castShadow": false}]})",
                         fault);
  ASSERT_TRUE(t) << fault.path << ": " << fault.message;
  const auto node = t->Instantiate();
  const auto* fig = node->GetComponent<engine::VoxelFigure>();
  ASSERT_TRUE(fig);
  EXPECT_FLOAT_EQ(fig->CubeSize(), 0.5f);
  ASSERT_EQ(fig->Cubes().size(), 2u);
  EXPECT_EQ(fig->Cubes()[1].cell, glm::ivec3(1, -2, 3));
  // The fourth number of a cube picks its palette entry: [0, 0, 0, 0] takes entry 0, "#FF0000",
  // and [1, -2, 3, 1] takes entry 1, [0, 0, 1]. Neither writes an alpha, so it comes out as 1.
  EXPECT_EQ(fig->ColorOf(fig->Cubes()[0]), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(fig->ColorOf(fig->Cubes()[1]), glm::vec4(0, 0, 1, 1));
  const auto* cube = node->GetComponent<engine::CubeRenderer>();
  ASSERT_TRUE(cube);
  EXPECT_EQ(cube->GetNode(), node.get()) << "each instance's component belongs to its own node";
  EXPECT_EQ(cube->Size(), glm::vec3(1, 2, 3));
  EXPECT_EQ(cube->Color(), glm::vec4(0, 1, 0, 1));
  EXPECT_TRUE(cube->ReceiveShadow());
  EXPECT_FALSE(cube->CastShadow());
}

TEST(RenderTemplates, BadFiguresAreRefusedWithThePlace) {
  struct Case {
    const char* component;
    const char* path;
  };
  // The path stops at the field, not at the element inside it: with one palette colour, index 1 in
  // [0, 0, 0, 1] is out of range and is reported at /components/0/cubes. A misspelt key is
  // reported under its own spelling.
  const Case cases[] = {
      {R"({"type": "VoxelFigure", "palette": ["#FF0000"], "cubes": [[0, 0, 0, 1]]})", "/components/0/cubes"},
      {R"({"type": "VoxelFigure", "palette": ["red"]})", "/components/0/palette"},
      {R"({"type": "VoxelFigure", "palette": ["#FF0000"], "cubes": [[0, 0.5, 0, 0]]})", "/components/0/cubes"},
      {R"({"type": "VoxelFigure", "cubeSize": 0})", "/components/0/cubeSize"},
      {R"({"type": "CubeRenderer", "size": [1, 0, 1]})", "/components/0/size"},
      {R"({"type": "CubeRenderer", "colour": "#FFFFFF"})", "/components/0/colour"},
  };
  for (const Case& c : cases) {
    Registry r;
    TemplateFault fault;
    EXPECT_FALSE(r.Parse(std::string(R"({"components": [)") + c.component + "]}", fault)) << c.component;
    EXPECT_EQ(fault.path, c.path) << c.component << ": " << fault.message;
  }
}

}  // namespace
