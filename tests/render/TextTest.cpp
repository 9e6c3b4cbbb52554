#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRoot.h"

namespace {

using engine::DrawList;
using engine::GlyphAtlas;
using engine::Node;
using engine::ui::TextAnchor;

TEST(Utf8, DecodesAndReplacesBadBytes) {
  struct Case {
    const char* text;
    std::u32string expected;
  };
  const Case cases[] = {
      {"Hi", U"Hi"},
      {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
      {"\xE2\x82\xAC", U"\u20AC"},
      {"\xF0\x9F\x99\x82", U"\U0001F642"},
      {"a\xFFz", U"a\uFFFDz"},
      {"\xE2\x82", U"\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::DecodeUtf8(c.text), c.expected) << c.text;
}

// The machine's own sans-serif font through fontconfig: setup-deps installs one.
GlyphAtlas& Atlas() {
  static GlyphAtlas atlas;
  return atlas;
}

TEST(GlyphAtlas, FindsASystemFontAndPacksGlyphsOnce) {
  GlyphAtlas& atlas = Atlas();
  ASSERT_TRUE(atlas.Ok()) << "no system font found through fontconfig";
  const engine::Glyph* h = atlas.Get(U'H', 32);
  ASSERT_TRUE(h);
  EXPECT_GT(h->size.y, 16.0f);
  EXPECT_LE(h->size.y, 32.0f);
  EXPECT_GT(h->advance, 0.0f);
  const auto version = atlas.Version();
  EXPECT_EQ(atlas.Get(U'H', 32), h);
  EXPECT_EQ(atlas.Version(), version) << "a glyph already there adds nothing";
  // Its texels hold coverage.
  const auto& px = atlas.Pixels();
  const int x0 = static_cast<int>(h->uv.x * GlyphAtlas::kSize), y0 = static_cast<int>(h->uv.y * GlyphAtlas::kSize);
  int inked = 0;
  for (int y = 0; y < static_cast<int>(h->size.y); ++y)
    for (int x = 0; x < static_cast<int>(h->size.x); ++x)
      inked += px[static_cast<std::size_t>(y0 + y) * GlyphAtlas::kSize + static_cast<std::size_t>(x0 + x)] > 128;
  EXPECT_GT(inked, 20);
}

struct Label {
  engine::Scene scene;
  engine::ui::UIRoot* ui = scene.CreateNode("UIRoot")->AddComponent<engine::ui::UIRoot>();
  engine::ui::Text* text = nullptr;
  Label(const char* value, TextAnchor anchor, glm::vec2 size = {400.0f, 100.0f}) {
    Node* n = engine::ui::AddUIChild(ui->Layer(engine::ui::UILayer::Normal), "Label");
    engine::ui::RectTransform::Of(n)->SetSizeDelta(size);
    text = n->AddComponent<engine::ui::Text>();
    text->SetText(value);
    text->SetFontSize(40);
    text->SetAlignment(anchor);
    text->SetColor({1, 1, 0, 1});
  }
  // Bounds of the glyph quads, in screen pixels.
  glm::vec4 Ink(DrawList& list) {
    ui->Layout();
    engine::BuildUiList(*ui, list, &Atlas());
    glm::vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
    for (const auto& q : list.ui) {
      EXPECT_TRUE(q.Glyph());
      EXPECT_EQ(q.color, glm::vec4(1, 1, 0, 1));
      b = glm::vec4(std::min(b.x, q.corners[0].x), std::min(b.y, q.corners[0].y), std::max(b.z, q.corners[2].x),
                    std::max(b.w, q.corners[2].y));
    }
    return b;
  }
};

TEST(TextLayout, AlignmentPlacesTheInkInTheRectangle) {
  ASSERT_TRUE(Atlas().Ok());
  // The label is 400 x 100 in the middle of the reference screen: x 175..575, y 617..717.
  struct Case {
    TextAnchor anchor;
    float left, right;  // where the ink must lie, horizontally
    float bottom, top;
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 175, 375, 667, 717},
      {TextAnchor::MiddleCenter, 275, 475, 637, 697},
      {TextAnchor::LowerRight, 375, 575, 612, 667},
  };
  for (const Case& c : cases) {
    Label l("Hi", c.anchor);
    DrawList list;
    const glm::vec4 ink = l.Ink(list);
    EXPECT_EQ(list.ui.size(), 2u);
    SCOPED_TRACE(static_cast<int>(c.anchor));
    EXPECT_GE(ink.x, c.left);
    EXPECT_LE(ink.z, c.right);
    EXPECT_GE(ink.y, c.bottom);
    EXPECT_LE(ink.w, c.top);
  }
}

TEST(TextLayout, LinesStackDownwardsAndBestFitShrinksToTheBox) {
  ASSERT_TRUE(Atlas().Ok());
  DrawList one, two;
  const glm::vec4 a = Label("Hi", TextAnchor::UpperLeft).Ink(one);
  const glm::vec4 b = Label("Hi\nHi", TextAnchor::UpperLeft).Ink(two);
  EXPECT_EQ(two.ui.size(), 4u);
  EXPECT_LT(b.y, a.y - 30.0f) << "the second line sits a line lower";

  Label wide("A long line that cannot fit", TextAnchor::MiddleLeft, {200.0f, 100.0f});
  wide.text->SetBestFit(true, 4);
  DrawList fit;
  const glm::vec4 ink = wide.Ink(fit);
  EXPECT_LE(ink.z - ink.x, 200.0f);
  EXPECT_GT(ink.z - ink.x, 120.0f) << "shrunk only as far as needed";
}

}  // namespace
