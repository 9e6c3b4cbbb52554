/*
 * Takes text from UTF-8 bytes to code points, from a font to glyph coverage in an atlas, and from
 * a label to one quad per inked glyph. The layout tests read no pixels: they measure the corners
 * of the quads, and since the font is whatever the machine has, they compare with ranges instead
 * of exact places. Screen y grows upwards here, so a lower line has smaller values. The glyph
 * atlas is shared by the tests, while each label brings a scene of its own.
 */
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
  // C3 A9 carries the bits of E9. A byte that starts nothing costs one mark, after which reading
  // goes on at "z", and the cut-off E2 82 gives a mark for each of its two bytes. In these
  // literals a hex escape swallows hex digits that follow it, so a letter from a to f cannot come
  // right after one.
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
  // Built on first use and kept for the whole run, so a test may find glyphs that an earlier one
  // added.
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
  // Read after the first Get, so only the repeated lookup is measured.
  const auto version = atlas.Version();
  EXPECT_EQ(atlas.Get(U'H', 32), h);
  EXPECT_EQ(atlas.Version(), version) << "a glyph already there adds nothing";
  // Its texels hold coverage.
  const auto& px = atlas.Pixels();
  const int x0 = static_cast<int>(h->uv.x * GlyphAtlas::kSize), y0 = static_cast<int>(h->uv.y * GlyphAtlas::kSize);
  int inked = 0;
  // One coverage byte per texel, so the index has no factor of 4; each texel above half coverage
  // adds 1.
  for (int y = 0; y < static_cast<int>(h->size.y); ++y)
    for (int x = 0; x < static_cast<int>(h->size.x); ++x)
      inked += px[static_cast<std::size_t>(y0 + y) * GlyphAtlas::kSize + static_cast<std::size_t>(x0 + x)] > 128;
  EXPECT_GT(inked, 20);
}

// A scene with a single text in it. The pointers refer into the scene, so they last only as long
// as the label does.
struct Label {
  engine::Scene scene;
  // Members are initialised in the order they are declared, so scene must stay above this one.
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
    // Run again on each call, so changes made to the text after construction count.
    ui->Layout();
    engine::BuildUiList(*ui, list, &Atlas());
    // Starts inside out so that the first quad sets every bound; with no quads it is returned like
    // this.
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
  // Each range is the part of the box the anchor should fill: the upper left gets x 175..375 and y
  // 667..717. The lower right may reach down to 612, 5 below the box.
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
  wide.text->SetWrap(false);  // one line that shrinks, rather than two that fit
  wide.text->SetBestFit(true, 4);
  DrawList fit;
  const glm::vec4 ink = wide.Ink(fit);
  EXPECT_LE(ink.z - ink.x, 200.0f);
  EXPECT_GT(ink.z - ink.x, 120.0f) << "shrunk only as far as needed";
}

// The ink of each line, left to right and top to bottom: a new line starts
// where a glyph lies left of the one before it (the texts are left-aligned).
struct InkLine {
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  int glyphs = 0;
};
std::vector<InkLine> InkLines(const DrawList& list) {
  std::vector<InkLine> lines;
  // Larger than any x on the screen, so the first glyph opens a line and back() has one to return.
  float lastX = 1e9f;
  for (const auto& q : list.ui) {
    // Equal counts as a new line too: in the box 5 wide, both letters of "WW" start at the same x.
    if (q.corners[0].x <= lastX) lines.emplace_back();
    lastX = q.corners[0].x;
    InkLine& l = lines.back();
    l.left = std::min(l.left, q.corners[0].x);
    l.right = std::max(l.right, q.corners[2].x);
    l.bottom = std::min(l.bottom, q.corners[0].y);
    l.top = std::max(l.top, q.corners[2].y);
    ++l.glyphs;
  }
  return lines;
}

TEST(TextLayout, WrapKeepsEveryLineInsideTheBox) {
  ASSERT_TRUE(Atlas().Ok());
  const std::string tip =
      "Tap the collect button to gather the coins of every floor at once, then spend them on upgrades that speed up "
      "the drills.";
  ASSERT_EQ(tip.size(), 120u);
  struct Case {
    const char* name;
    std::string text;
    glm::vec2 box;
    int fontSize;
    std::size_t minLines, maxLines;
  };
  const Case cases[] = {
      {"a tip paragraph", tip, {300.0f, 400.0f}, 24, 4, 8},
      {"a word longer than the line", "Supercalifragilisticexpialidocious", {120.0f, 400.0f}, 24, 3, 6},
      {"a box narrower than a letter", "WW", {5.0f, 400.0f}, 24, 2, 2},
      {"breaks of its own stay", "Hi\n\nHi there", {300.0f, 400.0f}, 24, 2, 2},  // the empty line draws no ink
      {"leading spaces before a long word", "   Supercalifragilistic", {120.0f, 400.0f}, 24, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Label l(c.text.c_str(), TextAnchor::UpperLeft, c.box);
    l.text->SetFontSize(c.fontSize);
    DrawList list;
    const glm::vec4 ink = l.Ink(list);
    const std::vector<InkLine> lines = InkLines(list);
    EXPECT_GE(lines.size(), c.minLines);
    EXPECT_LE(lines.size(), c.maxLines);
    // Boxes are centred on x 375, so one 300 wide starts at 225.
    const float boxLeft = 375.0f - 0.5f * c.box.x;
    ASSERT_FALSE(lines.empty());
    EXPECT_GT(lines[0].top, 667.0f + 0.5f * c.box.y - Atlas().LineHeight(c.fontSize)) << "no blank line first";
    for (const InkLine& line : lines) {
      EXPECT_LE(line.right - line.left, std::max(c.box.x, 24.0f) + 0.5f);  // a lone letter may pass a tiny box
      if (c.box.x > 24.0f) {
        EXPECT_GE(line.left, boxLeft - 1.0f);
        EXPECT_LE(line.right, boxLeft + c.box.x + 0.5f) << "no line passes the right edge";
      }
    }
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_LT(lines[i].top, lines[i - 1].top) << "lines run down";
    (void)ink;
  }
  // Nothing is lost on the way: every letter but the spaces is drawn.
  Label all(tip.c_str(), TextAnchor::UpperLeft, {300.0f, 400.0f});
  all.text->SetFontSize(24);
  DrawList list;
  all.Ink(list);
  const auto letters =
      static_cast<std::size_t>(std::count_if(tip.begin(), tip.end(), [](char ch) { return ch != ' '; }));
  // The tip is plain ASCII, so characters and glyphs match one to one; a space makes no quad.
  EXPECT_EQ(list.ui.size(), letters);
}

TEST(TextLayout, WrapOffKeepsOneLineAndTruncateDropsLinesPastTheBottom) {
  ASSERT_TRUE(Atlas().Ok());
  const char* text = "one two three four five six seven eight nine ten";
  auto lines = [&](bool wrap, engine::ui::VerticalOverflow overflow, glm::vec2 box) {
    Label l(text, TextAnchor::UpperLeft, box);
    l.text->SetFontSize(24);
    l.text->SetWrap(wrap);
    l.text->SetOverflow(overflow);
    DrawList list;
    l.Ink(list);
    return InkLines(list);
  };
  using engine::ui::VerticalOverflow;
  EXPECT_EQ(lines(false, VerticalOverflow::Overflow, {150.0f, 60.0f}).size(), 1u) << "only \"\\n\" breaks";
  const auto spilled = lines(true, VerticalOverflow::Overflow, {150.0f, 60.0f});
  ASSERT_GT(spilled.size(), 2u);
  // A box 60 high centred on 667 ends at 637.
  EXPECT_LT(spilled.back().bottom, 667.0f - 30.0f) << "overflow draws below the box";
  const float lineHeight = Atlas().LineHeight(24);
  // Two lines take 2 of the 2.5 line heights; the third would stick out by half and is dropped
  // whole.
  const auto cut = lines(true, VerticalOverflow::Truncate, {150.0f, 2.5f * lineHeight});
  EXPECT_EQ(cut.size(), 2u) << "the lines that fit whole";
  EXPECT_EQ(lines(true, VerticalOverflow::Truncate, {150.0f, 0.5f * lineHeight}).size(), 1u)
      << "the first line always shows";
}

}  // namespace
