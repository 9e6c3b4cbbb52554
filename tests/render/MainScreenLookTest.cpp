// The main screen's shipped templates and sprites: every template reads with
// the engine's component types, holds the controls its window looks up by
// path, and, drawn offscreen over the sky, shows its bars and icons.
// The pictures are written to the test's temporary folder, or to
// $CW_LOOK_DIR when set, to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "engine/res/TemplateTypes.h"
#include "engine/scene/Node.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UiTemplates.h"
#include "tests/render/LookSupport.h"

namespace {

const std::filesystem::path& kAssets = test::kLookAssets;

// The game registers the window settings type; this stand-in reads the same
// fields so the templates can be checked by the engine alone.
void RegisterWindowInfoStandIn(engine::ComponentRegistry& registry) {
  // The builder returned at the end does nothing to the node: the fields are read and checked, but
  // no window settings are attached.
  registry.Register("WindowInfo", [](engine::ComponentFields& f) -> engine::ComponentBuilder {
    f.Choice("windowType", 0, {"Normal", "Modal", "Tips", "System"});
    f.Choice("openAnimType", 0, {"None", "Position", "Scale", "Alpha", "ScaleAndAlpha", "Custom"});
    f.Choice("closeAnimType", 0, {"None", "Position", "Scale", "Alpha", "ScaleAndAlpha", "Custom"});
    f.Float("animTime", 0.3f);
    f.Bool("closeOnEmpty", false);
    f.Bool("mask", false);
    f.Vec3("defaultPos", glm::vec3(0.0f));
    f.Vec3("openPos", glm::vec3(0.0f));
    f.Int("group", 0);
    return [](engine::Node&) {};
  });
}

struct Assets : test::LookAssets {
  Assets() { RegisterWindowInfoStandIn(registry); }
};

// A template name as the library takes it, relative to the assets folder and without ".json", with
// the node paths to look up from the root of its instance.
struct Controls {
  const char* resource;
  std::vector<const char*> paths;
};

// Built once, on the first call, and shared by the tests. An entry with no paths still has its
// template loaded and its sprites checked.
const std::vector<Controls>& ShippedControls() {
  static const std::vector<Controls> table = {
      {"ui/Win_MainWindow",
       {"Root/Top/btnSpin", "Root/Top/btnMultiple", "Root/Top/btnMultiple/txtMultiple", "Root/Top/btnNewFloor",
        "Root/Top/LeftPanel/TimeProgress", "Root/Top/LeftPanel/TimeProgress/AutoCollect/Icon",
        "Root/Top/LeftPanel/TimeProgress/AutoCollect/Text", "Root/Top/LeftPanel/TimeProgress/Boost/Icon",
        "Root/Top/LeftPanel/TimeProgress/Boost/Text", "Root/Bottom/btnShop", "Root/Bottom/btnMisson",
        "Root/Bottom/btnMisson/tip/Text", "Root/Bottom/btnUpgrade", "Root/Bottom/btnAchievement",
        "Root/Bottom/btnAchievement/tip/Text", "Root/Bottom/btnCollect", "Root/Bottom/btnCollect/txtGold",
        "Root/Bottom/btnCollect/FX_box_ui", "Root/Bottom/changeFactoryBtn/btnNext",
        "Root/Bottom/changeFactoryBtn/btnPre", "Root/Bottom/changeFactoryBtn/btnNextPortal", "Root/FlyReward",
        "Root/Click"}},
      {"ui/Win_TopDataWindow",
       {"Root/up/BG/Coin/Text", "Root/up/BG/Coin/imgIcon", "Root/up/BG/Coin/BtnAdd", "Root/up/BG/Diamond/Text",
        "Root/up/BG/Diamond/imgIcon", "Root/up/BG/Diamond/BtnAdd", "Root/up/btnClose"}},
      {"ui/Win_MsgTipWindow", {"Root/imgBG", "Root/imgBG/txtTitle", "Root/btnClose"}},
      {"ui/Win_LoadingWindow", {"Root"}},
      {"ui/Prefab/WindowMask", {}},
      {"ui/Prefab/WindowClose", {}},
      {"Prefab/Particle/FxFly", {"imgIcon"}},
  };
  return table;
}

TEST(MainScreenTemplates, EachReadsAndHoldsTheControlsItsWindowFinds) {
  Assets a;
  for (const Controls& c : ShippedControls()) {
    // A template that does not load ends the test here, because the next line uses it. A path that
    // is not found only adds a failure, so one run names each missing control of a template.
    const auto t = a.library.Load(c.resource);
    ASSERT_TRUE(t) << c.resource << ": " << (a.log.Lines().empty() ? "missing" : a.log.Lines().back().text);
    const auto node = t->Instantiate();
    for (const char* path : c.paths) EXPECT_TRUE(node->Find(path)) << c.resource << " has no " << path;
  }
}

TEST(MainScreenTemplates, EveryInterfaceTemplateReads) {
  Assets a;
  int read = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssets / "ui")) {
    if (entry.path().extension() != ".json") continue;
    // Turns a file path into the name the library takes: assets/ui/Prefab/WindowMask.json becomes
    // ui/Prefab/WindowMask, with forward slashes on every platform.
    auto name = std::filesystem::relative(entry.path(), kAssets).replace_extension().generic_string();
    EXPECT_TRUE(a.library.Load(name)) << name << ": " << (a.log.Lines().empty() ? "" : a.log.Lines().back().text);
    ++read;
  }
  // Without a minimum, a folder holding no templates would pass, since the loop would have nothing
  // to fail on.
  EXPECT_GE(read, 6);
}

TEST(MainScreenTemplates, EverySpriteTheyNameIsShipped) {
  Assets a;
  engine::SpriteAtlas atlas(a.res);
  // Walks the templates' JSON rather than the widgets: the sprite names
  // are what the files say.
  std::vector<std::string> missing;
  // Held in a std::function because the lambda calls itself by name to go down the tree. Missing
  // sprites are gathered through the reference capture, over all the templates, and judged once at
  // the end.
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
    for (const auto& c : n.value("components", nlohmann::json::array()))
      if (c.contains("sprite") && !atlas.Get(c.value("atlas", ""), c.value("sprite", "")))
        missing.push_back(c.value("atlas", "") + "/" + c.value("sprite", ""));
    // A node without "children" yields an empty array, which is where the recursion ends.
    for (const auto& k : n.value("children", nlohmann::json::array())) walk(k);
  };
  for (const Controls& c : ShippedControls()) {
    const auto text = a.res.ReadText(std::string(c.resource) + ".json");
    ASSERT_TRUE(text) << c.resource;
    walk(nlohmann::json::parse(*text));
  }
  // The message is evaluated only when the check fails, so front() is not reached on an empty
  // list.
  EXPECT_TRUE(missing.empty()) << missing.front() << (atlas.Errors().empty() ? "" : ": " + atlas.Errors().front());
}

// Both windows drawn over the sky at one screen size.
struct Look {
  int width, height;
  // Four bytes a pixel, row after row from the top. It stays empty when Draw stops early, and At
  // must not be called then.
  std::vector<std::uint8_t> rgba;
  glm::ivec3 At(int x, int y) const {
    // For x 3, y 2 in a picture 450 wide this is (2 * 450 + 3) * 4 = 3612, the red byte of that
    // pixel. Alpha is left out of the result.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  // At a point of the reference screen (750 x 1334, y down).
  glm::ivec3 AtReference(float x, float y) const {
    // Scales each axis by itself and cuts off the fraction: (375, 700) on a 450 x 800 picture
    // gives pixel (225, 419).
    return At(static_cast<int>(x * static_cast<float>(width) / 750.0f),
              static_cast<int>(y * static_cast<float>(height) / 1334.0f));
  }
};

// Builds the interface without the game: both templates go under a UI root, are laid out, turned
// into a draw list, rendered and read back. On an early return the failure is already recorded and
// the picture is empty.
Look Draw(int width, int height) {
  Look look{width, height, {}};
  test::Offscreen gl;
  if (!gl.Open(width, height)) return look;
  engine::Renderer& renderer = gl.renderer;
  Assets a;
  // Declared after the assets so that it is destroyed before them: the instances it holds must not
  // outlive the physics world there.
  engine::Scene scene;
  auto* ui = scene.CreateNode("UIRootTwoD")->AddComponent<engine::ui::UIRoot>();
  ui->SetScreenSize(glm::vec2(static_cast<float>(width), static_cast<float>(height)));
  const auto main = a.library.Load("ui/Win_MainWindow");
  const auto top = a.library.Load("ui/Win_TopDataWindow");
  EXPECT_TRUE(main && top);
  if (!main || !top) return look;
  engine::Node* mainWin = main->Instantiate(*ui->Layer(engine::ui::UILayer::Normal));
  top->Instantiate(*ui->Layer(engine::ui::UILayer::Tips));
  // What the game shows once the factory has income: the collect button,
  // a running boost and a ready mission.
  mainWin->Find("Root/Bottom/btnCollect")->SetActive(true);
  mainWin->Find("Root/Top/LeftPanel/TimeProgress/Boost")->SetActive(true);
  mainWin->Find("Root/Bottom/btnMisson/tip")->SetActive(true);
  mainWin->Find("Root/Bottom/changeFactoryBtn/btnNext")->SetActive(true);
  // Runs after the screen size is set and the hidden parts are switched on, so the layout covers
  // the tree as it will be drawn.
  ui->Layout();
  engine::SpriteAtlas sprites(a.res);
  engine::GlyphAtlas glyphs;
  engine::DrawList list;
  engine::BuildUiList(*ui, list, &glyphs, &sprites);
  // Checked only after the list is built, because building it is what asks the atlas for the
  // sprites.
  EXPECT_TRUE(sprites.Errors().empty()) << sprites.Errors().front();
  renderer.Draw(list, width, height);
  look.rgba = renderer.ReadPixels(width, height);
  test::WriteLook("main-screen-" + std::to_string(width) + "x" + std::to_string(height), width, height, look.rgba);
  return look;
}

// Every channel may differ by up to 8, so a difference of 9 in a single channel already makes two
// colours distinct. The signed components let the subtraction go below zero before abs.
bool Near(glm::ivec3 a, glm::ivec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec3(8))); }

TEST(MainScreenLook, BarsAndButtonsStandOutFromTheSkyAtBothScreenSizes) {
  struct Size {
    int width, height;
  };
  for (const Size s : {Size{750, 1334}, Size{450, 800}}) {
    const Look look = Draw(s.width, s.height);
    // Draw has already reported why there is no picture. Reading a pixel would index an empty
    // vector, so this size is skipped and the next one still runs.
    if (look.rgba.empty()) continue;
    // The sky colour is taken from the same picture as the spots, so the test depends on no fixed
    // colour value.
    const glm::ivec3 sky = look.AtReference(375, 700);  // the open middle of the screen
    struct Spot {
      const char* what;
      float x, y;
    };
    const Spot spots[] = {
        {"the bottom bar's shelf", 20, 1320},       {"the collect button", 375, 1250},
        {"the shop button", 82, 1250},              {"the coin pill of the currency bar", 120, 52},
        {"the diamond pill of the currency bar", 480, 52}, {"the spin button", 684, 190},
        {"the boost row of the timer column", 60, 170},
    };
    // The spots scale with the picture: the spin button at (684, 190) is read at pixel (410, 113)
    // when the size is 450 x 800.
    for (const Spot& p : spots)
      EXPECT_FALSE(Near(look.AtReference(p.x, p.y), sky)) << p.what << " at " << s.width << "x" << s.height;
  }
}

}  // namespace
