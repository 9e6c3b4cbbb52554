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

// Follows a sprite from JSON text to RGBA bytes, then to a slot in the atlas, then to the screen
// quads an image draws. The atlas gets its text from a loader passed to it, so a test can serve
// real asset files, count the reads or answer with strings of its own. Atlas coordinates run top
// down (uv holds left, top, right, bottom) while quad corners run bottom up, and the image checks
// must keep the two apart. There, everything is set first, then the layout runs, then the list is
// built.
std::array<int, 4> Texel(const engine::SpritePicture& p, int x, int y) {
  // Rows lie one after another with four bytes to a texel, so (2, 1) in a picture 3 wide starts at
  // (1 * 3 + 2) * 4 = 20. Nothing checks the range here: x and y must lie inside the picture.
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
  // The fourth hex pair is alpha, 80 being 128; a colour of three pairs, such as "r", comes out
  // opaque at 255.
  EXPECT_EQ(Texel(*pic, 2, 0), (std::array<int, 4>{0, 255, 0, 128}));
  EXPECT_EQ(Texel(*pic, 2, 1), (std::array<int, 4>{255, 0, 0, 255}));
}

TEST(Sprite, RefusesFilesThatDoNotDrawAPicture) {
  // The zero-width entry has a row that matches its size, so the zero itself must be refused. The
  // border [1, 0, 2, 0] fails on its sum: left 1 and right 2 need 3 columns and there are 2.
  const char* bad[] = {
      "not json",
      R"({"palette": {}, "rows": []})",                                  // no size
      R"({"size": [2, 1], "palette": {"a": "#FF0000"}, "rows": ["a"]})",  // short row
      R"({"size": [1, 2], "palette": {"a": "#FF0000"}, "rows": ["a"]})",  // missing row
      R"({"size": [1, 1], "palette": {"a": "#FF0000"}, "rows": ["b"]})",  // unknown character
      R"({"size": [1, 1], "palette": {"a": "red"}, "rows": ["a"]})",      // not a colour
      R"({"size": [1, 1], "palette": {"ab": "#FF0000"}, "rows": ["a"]})", // long key
      R"({"size": [0, 1], "palette": {}, "rows": [""]})",
      R"({"size": [2, 1], "palette": {}, "rows": [".."], "border": [1, 0, 1]})",      // three sides
      R"({"size": [2, 1], "palette": {}, "rows": [".."], "border": [1, 0, 2, 0]})",   // wider than the sprite
      R"({"size": [2, 1], "palette": {}, "rows": [".."], "border": [0, -1, 0, 0]})",  // negative
      R"({"size": [2, 1], "palette": {}, "rows": [".."], "border": [0.5, 0, 0, 0]})", // not whole pixels
  };
  for (const char* text : bad) {
    // Made anew for each text, so a reason left by one case cannot pass for the next one's.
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
  // The slot's address must hold while other sprites are added: coin was fetched before diamond
  // and heart.
  EXPECT_EQ(atlas.Get("UI", "coin"), coin);
  EXPECT_EQ(atlas.Get("UI", "nothing"), nullptr);
  EXPECT_EQ(atlas.Get("UI", "nothing"), nullptr);
  // Six calls to Get name four different sprites: coin, diamond, heart and the absent one.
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
  // Every image gets the same size and place, so edges can be compared with those of the whole
  // one. The order of these calls is the order of the quads in list.ui: whole, half, top, missing.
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
  // Corner 0 is the lower left and corner 2 the upper right: half of 200 leaves 100.
  EXPECT_NEAR(h.corners[2].x - h.corners[0].x, 100.0f, 0.01f);
  EXPECT_NEAR(h.corners[0].x, whole.corners[0].x, 0.01f) << "fills from the left";
  // The picture is cut at the same share as the quad, so it is not squeezed: 2 of its 4 columns
  // remain.
  EXPECT_NEAR(h.uv.z, 0.5f * (uv.x + uv.z), 1e-6f);
  EXPECT_NEAR(h.uv.x, uv.x, 1e-6f);

  const auto& t = list.ui[2];
  EXPECT_NEAR(t.corners[1].y - t.corners[0].y, 25.0f, 0.01f);
  EXPECT_NEAR(t.corners[1].y, whole.corners[1].y, 0.01f) << "fills from the top";
  EXPECT_NEAR(t.uv.y, uv.y, 1e-6f) << "keeps the picture's top rows";
  // v grows downwards, so keeping the top quarter moves only the lower edge w.
  EXPECT_NEAR(t.uv.w, uv.y + 0.25f * (uv.w - uv.y), 1e-6f);

  EXPECT_FALSE(list.ui[3].sprite) << "an unknown sprite falls back to a plain quad";
  EXPECT_LT(list.ui[3].uv.x, 0.0f);
}

TEST(SpriteAtlas, SlicedImagesKeepTheBorderAtItsSizeAndStretchTheMiddle) {
  // 8 x 6 with an uneven frame (left 2, bottom 1, right 3, top 2), so a
  // side taken for another shows.
  SpriteAtlas atlas([](std::string_view, std::string_view name) -> std::optional<std::string> {
    if (name == "plain") return R"({"size": [2, 2], "palette": {"a": "#FFFFFF"}, "rows": ["aa", "aa"]})";
    return R"({"size": [8, 6], "palette": {"a": "#FFFFFF"}, "border": [2, 1, 3, 2],
               "rows": ["aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa", "aaaaaaaa"]})";
  });
  const engine::SpriteSlot* slot = atlas.Get("Test", "panel");
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->border, glm::ivec4(2, 1, 3, 2));
  constexpr float texel = 1.0f / SpriteAtlas::kSize;
  // lowerLeft and upperRight are the expected widths and heights of the first and last quad, not
  // positions.
  struct Case {
    const char* name;
    const char* sprite;
    glm::vec2 size;
    float borderScale;
    std::size_t quads;
    glm::vec2 lowerLeft, upperRight;  // on screen, the two corner quads
  };
  // Sizes come from border times scale: at 3, left 2 and bottom 1 give 6 x 3. In a width of 4 the
  // sides need 5, so both shrink by 4 / 5 to 1.6 and 2.4; the middle column vanishes and 2 columns
  // of 3 rows leave 6 quads. The height has room, so its borders keep their size.
  const Case cases[] = {
      {"stretched", "panel", {400.0f, 120.0f}, 1.0f, 9, {2.0f, 1.0f}, {3.0f, 2.0f}},
      {"at three times its texels", "panel", {400.0f, 120.0f}, 3.0f, 9, {6.0f, 3.0f}, {9.0f, 6.0f}},
      {"squeezed below its frame", "panel", {4.0f, 120.0f}, 1.0f, 6, {1.6f, 1.0f}, {2.4f, 2.0f}},
      {"a sprite without a border", "plain", {400.0f, 120.0f}, 1.0f, 1, {400.0f, 120.0f}, {400.0f, 120.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Scene scene;
    auto* ui = scene.CreateNode("UIRoot")->AddComponent<engine::ui::UIRoot>();
    engine::Node* n = engine::ui::AddUIChild(ui->Layer(engine::ui::UILayer::Normal), "Panel");
    engine::ui::RectTransform::Of(n)->SetSizeDelta(c.size);
    auto* img = n->AddComponent<engine::ui::Image>();
    img->SetSprite("Test", c.sprite);
    img->SetType(engine::ui::ImageType::Sliced);
    img->SetBorderScale(c.borderScale);
    ui->Layout();
    engine::DrawList list;
    engine::BuildUiList(*ui, list, nullptr, &atlas);
    ASSERT_EQ(list.ui.size(), c.quads);
    auto extent = [](const engine::UiQuad& q) { return q.corners[2] - q.corners[0]; };
    const auto& first = list.ui.front();
    const auto& last = list.ui.back();
    EXPECT_NEAR(extent(first).x, c.lowerLeft.x, 1e-3f);
    EXPECT_NEAR(extent(first).y, c.lowerLeft.y, 1e-3f);
    EXPECT_NEAR(extent(last).x, c.upperRight.x, 1e-3f);
    EXPECT_NEAR(extent(last).y, c.upperRight.y, 1e-3f);
    // The pieces tile the rectangle, each showing a sprite part.
    float area = 0.0f;
    for (const auto& q : list.ui) {
      EXPECT_TRUE(q.sprite);
      area += extent(q).x * extent(q).y;
    }
    EXPECT_NEAR(area, c.size.x * c.size.y, 0.5f);
    // The panel is centred on (375, 667), the middle of the reference screen, so a width of 400
    // starts at 175.
    EXPECT_NEAR(first.corners[0].x, 375.0f - 0.5f * c.size.x, 1e-3f);
    EXPECT_NEAR(last.corners[2].y, 667.0f + 0.5f * c.size.y, 1e-3f);
    // Only a full grid of nine has its centre at index 4; the other cases end here.
    if (c.quads != 9) continue;
    // The corners show their texels whole, the lower-left from the sprite's
    // bottom rows (the atlas runs top down).
    const glm::vec4 uv = slot->uv;
    EXPECT_NEAR(first.uv.x, uv.x, 1e-6f);
    // The share of the picture does not follow the border scale: at 3 the quad is 6 wide and still
    // shows 2 texels.
    EXPECT_NEAR(first.uv.z - first.uv.x, 2 * texel, 1e-6f);
    EXPECT_NEAR(first.uv.w, uv.w, 1e-6f);
    EXPECT_NEAR(first.uv.w - first.uv.y, 1 * texel, 1e-6f);
    EXPECT_NEAR(last.uv.z, uv.z, 1e-6f);
    EXPECT_NEAR(last.uv.z - last.uv.x, 3 * texel, 1e-6f);
    EXPECT_NEAR(last.uv.y, uv.y, 1e-6f);
    EXPECT_NEAR(last.uv.w - last.uv.y, 2 * texel, 1e-6f);
    const auto& middle = list.ui[4];
    // Left and right take 5 texels together: 400 - 5 * 3 = 385 at a scale of 3.
    EXPECT_NEAR(extent(middle).x, c.size.x - 5.0f * c.borderScale, 1e-3f);
    EXPECT_NEAR(middle.uv.z - middle.uv.x, 3 * texel, 1e-6f) << "the middle stretches its three texels";
  }
}

}  // namespace
