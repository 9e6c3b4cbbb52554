// Our pixel-art sprite files, painted into the atlas, and images taking
// their pictures from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/DrawList.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoot.h"

namespace {

using engine::ParseSprite;
using engine::SpriteAtlas;

std::array<int, 4> Texel(const engine::SpritePicture& p, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4;
  return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

TEST(Sprite, PaintsRowsThroughThePaletteTopRowFirst) {
  const auto pic = ParseSprite(R"({"size": [3, 2], "palette": {"r": "#FF0000", "g": "#00FF0080"},
                                   "rows": ["r.g", "ggr"]})");
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width, 3);
  EXPECT_EQ(pic->height, 2);
  EXPECT_EQ(Texel(*pic, 0, 0), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(Texel(*pic, 1, 0), (std::array<int, 4>{0, 0, 0, 0})) << "'.' is clear";
  EXPECT_EQ(Texel(*pic, 2, 0), (std::array<int, 4>{0, 255, 0, 128}));
  EXPECT_EQ(Texel(*pic, 2, 1), (std::array<int, 4>{255, 0, 0, 255}));
}

TEST(Sprite, RefusesFilesThatDoNotDrawAPicture) {
  const char* bad[] = {
      "not json",
      R"({"palette": {}, "rows": []})",                                  // no size
      R"({"size": [2, 1], "palette": {"a": "#FF0000"}, "rows": ["a"]})",  // short row
      R"({"size": [1, 2], "palette": {"a": "#FF0000"}, "rows": ["a"]})",  // missing row
      R"({"size": [1, 1], "palette": {"a": "#FF0000"}, "rows": ["b"]})",  // unknown character
      R"({"size": [1, 1], "palette": {"a": "red"}, "rows": ["a"]})",      // not a colour
      R"({"size": [1, 1], "palette": {"ab": "#FF0000"}, "rows": ["a"]})", // long key
      R"({"size": [0, 1], "palette": {}, "rows": [""]})",
  };
  for (const char* text : bad) {
    std::string why;
    EXPECT_FALSE(ParseSprite(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

std::optional<std::string> ReadAsset(std::string_view pack, std::string_view name) {
  const auto path = std::filesystem::path(CW_SOURCE_DIR) / "assets" / "Atlas" / std::string(pack) /
                    (std::string(name) + ".sprite.json");
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SpriteAtlas, PacksTheShippedSpritesApartAndReadsEachOnce) {
  int reads = 0;
  SpriteAtlas atlas([&](std::string_view pack, std::string_view name) {
    ++reads;
    return ReadAsset(pack, name);
  });
  const auto* coin = atlas.Get("UI", "coin");
  const auto* diamond = atlas.Get("UI", "diamond");
  const auto* heart = atlas.Get("UI", "heart");
  ASSERT_TRUE(coin && diamond && heart) << (atlas.Errors().empty() ? "" : atlas.Errors().front());
  EXPECT_EQ(coin->size, glm::ivec2(12, 12));
  EXPECT_EQ(heart->size, glm::ivec2(10, 9));
  EXPECT_GE(diamond->uv.x, coin->uv.z) << "side by side, not overlapping";
  EXPECT_EQ(atlas.Get("UI", "coin"), coin);
  EXPECT_EQ(atlas.Get("UI", "nothing"), nullptr);
  EXPECT_EQ(atlas.Get("UI", "nothing"), nullptr);
  EXPECT_EQ(reads, 4) << "hits and misses are both kept";
  EXPECT_EQ(atlas.Errors().size(), 1u);
  // The coin's middle texel in the atlas is its gold.
  const int x = static_cast<int>(coin->uv.x * SpriteAtlas::kSize) + 6;
  const int y = static_cast<int>(coin->uv.y * SpriteAtlas::kSize) + 6;
  const std::size_t i = (static_cast<std::size_t>(y) * SpriteAtlas::kSize + static_cast<std::size_t>(x)) * 4;
  EXPECT_GT(atlas.Pixels()[i], 200);
  EXPECT_EQ(atlas.Pixels()[i + 3], 255);
}

TEST(SpriteAtlas, ImagesTakeTheirSpriteAndFillsCutQuadAndPictureAlike) {
  SpriteAtlas atlas([](std::string_view, std::string_view name) -> std::optional<std::string> {
    if (name != "bar") return std::nullopt;
    return R"({"size": [4, 2], "palette": {"a": "#FFFFFF"}, "rows": ["aaaa", "aaaa"]})";
  });
  engine::Scene scene;
  auto* ui = scene.CreateNode("UIRoot")->AddComponent<engine::ui::UIRoot>();
  auto image = [&](const char* name, const char* sprite) {
    engine::Node* n = engine::ui::AddUIChild(ui->Layer(engine::ui::UILayer::Normal), name);
    engine::ui::RectTransform::Of(n)->SetSizeDelta({200.0f, 100.0f});
    auto* img = n->AddComponent<engine::ui::Image>();
    img->SetSprite("Test", sprite);
    img->SetColor({1.0f, 0.5f, 0.5f, 1.0f});
    return img;
  };
  image("whole", "bar");
  auto* half = image("half", "bar");
  half->SetType(engine::ui::ImageType::Filled);
  half->SetFillMethod(engine::ui::FillMethod::Horizontal);
  half->SetFillAmount(0.5f);
  auto* top = image("top", "bar");
  top->SetType(engine::ui::ImageType::Filled);
  top->SetFillMethod(engine::ui::FillMethod::Vertical);
  top->SetFillOrigin(1);
  top->SetFillAmount(0.25f);
  image("missing", "nope");
  ui->Layout();
  engine::DrawList list;
  engine::BuildUiList(*ui, list, nullptr, &atlas);
  ASSERT_EQ(list.ui.size(), 4u);
  EXPECT_EQ(list.sprites, &atlas);
  const auto& whole = list.ui[0];
  const glm::vec4 uv = atlas.Get("Test", "bar")->uv;
  EXPECT_TRUE(whole.sprite);
  EXPECT_FALSE(whole.Glyph());
  EXPECT_EQ(whole.uv, uv);
  EXPECT_EQ(whole.color, glm::vec4(1.0f, 0.5f, 0.5f, 1.0f)) << "the colour tints the picture";

  const auto& h = list.ui[1];
  EXPECT_NEAR(h.corners[2].x - h.corners[0].x, 100.0f, 0.01f);
  EXPECT_NEAR(h.corners[0].x, whole.corners[0].x, 0.01f) << "fills from the left";
  EXPECT_NEAR(h.uv.z, 0.5f * (uv.x + uv.z), 1e-6f);
  EXPECT_NEAR(h.uv.x, uv.x, 1e-6f);

  const auto& t = list.ui[2];
  EXPECT_NEAR(t.corners[1].y - t.corners[0].y, 25.0f, 0.01f);
  EXPECT_NEAR(t.corners[1].y, whole.corners[1].y, 0.01f) << "fills from the top";
  EXPECT_NEAR(t.uv.y, uv.y, 1e-6f) << "keeps the picture's top rows";
  EXPECT_NEAR(t.uv.w, uv.y + 0.25f * (uv.w - uv.y), 1e-6f);

  EXPECT_FALSE(list.ui[3].sprite) << "an unknown sprite falls back to a plain quad";
  EXPECT_LT(list.ui[3].uv.x, 0.0f);
}

}  // namespace
