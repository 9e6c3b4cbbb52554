#include "engine/render/DrawList.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>
#include <cstdint>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Effects.h"
#include "engine/scene/RenderComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/WorldCanvas.h"

namespace engine {

namespace {

// Receivers are floors: level, maybe turned about y, which their axis-aligned
// bounds cover well enough for a soft disc.
using Receiver = ShadowReceiver;
using Caster = ShadowCaster;

// Labels are rasterised at one size and scaled in the world: big enough to
// stay sharp close up, small enough to keep the atlas from filling.
constexpr int kLabelPixels = 48;
// A caster this high above its floor leaves no mark.
constexpr float kShadowFadeHeight = 4.0f;

// The view's six planes (inside where dot(n, p) + d >= 0), read off the
// combined view and projection (Gribb and Hartmann).
struct Frustum {
  std::array<glm::vec4, 6> planes{};

  explicit Frustum(const glm::mat4& viewProj) {
    const glm::mat4 rows = glm::transpose(viewProj);
    planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
              rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  }
  bool Sphere(const glm::vec3& c, float r) const {
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
  }
  // Outside only when the box lies wholly behind one plane.
  bool Box(const glm::vec3& lo, const glm::vec3& hi) const {
    for (const glm::vec4& p : planes) {
      const glm::vec3 corner(p.x >= 0.0f ? hi.x : lo.x, p.y >= 0.0f ? hi.y : lo.y, p.z >= 0.0f ? hi.z : lo.z);
      if (glm::dot(glm::vec3(p), corner) + p.w < 0.0f) return false;
    }
    return true;
  }
  // Something within the sphere (c, r) that casts a shadow shows when it, or
  // the room below it where its disc can land, is in view: the disc lies at
  // most the fade height lower and spreads to about four times the radius.
  bool Caster(const glm::vec3& c, float r) const {
    if (Sphere(c, r)) return true;
    const glm::vec3 spread(4.0f * r, 0.0f, 4.0f * r);
    return Box(c - spread - glm::vec3(0.0f, r + kShadowFadeHeight, 0.0f), c + spread + glm::vec3(0.0f, r, 0.0f));
  }
};

// Half the extents of a box of `size` about the node's origin, in the world.
glm::vec3 WorldHalfExtents(const glm::mat4& world, const glm::vec3& size) {
  return 0.5f * (glm::abs(glm::vec3(world[0])) * size.x + glm::abs(glm::vec3(world[1])) * size.y +
                 glm::abs(glm::vec3(world[2])) * size.z);
}

// The sphere round a figure's cubes, in the world.
std::pair<glm::vec3, float> FigureBounds(const glm::mat4& world, const VoxelFigure& fig) {
  glm::ivec3 lo(INT32_MAX), hi(INT32_MIN);
  for (const Voxel& v : fig.Cubes()) {
    lo = glm::min(lo, v.cell);
    hi = glm::max(hi, v.cell);
  }
  const float size = fig.CubeSize();
  const glm::vec3 centre = 0.5f * glm::vec3(lo + hi) * size;
  const glm::vec3 half = 0.5f * glm::vec3(hi - lo) * size + glm::vec3(0.5f * size);
  const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                glm::length(glm::vec3(world[2]))});
  return {glm::vec3(world * glm::vec4(centre, 1.0f)), glm::length(half) * scale};
}

// An interface element's corners as its quads are laid out: in the world
// (screen pixels under the interface root), or in `frame`'s space (a canvas
// standing in the scene lays its widgets out in its own units).
std::array<glm::vec3, 4> InFrame(const std::array<glm::vec3, 4>& corners, const glm::mat4* frame) {
  if (!frame) return corners;
  std::array<glm::vec3, 4> out{};
  for (std::size_t i = 0; i < corners.size(); ++i) out[i] = glm::vec3(*frame * glm::vec4(corners[i], 1.0f));
  return out;
}

void LayOutText(const ui::Text& text, GlyphAtlas& atlas, DrawList& out, const glm::mat4* frame = nullptr);
void DrawImage(const ui::Image& image, DrawList& out, SpriteAtlas* sprites, const glm::mat4* frame = nullptr);

// A canvas standing in the scene, as the walk goes through its tree.
struct CanvasFrame {
  glm::mat4 world{1.0f};    // canvas units to the world
  glm::mat4 toLocal{1.0f};  // and back
  bool ok = false;          // false when scaled to nothing or out of view: no widget of it shows
};

struct Walk {
  DrawList& out;
  std::vector<Receiver>& receivers;
  std::vector<Caster>& casters;
  GlyphAtlas* atlas = nullptr;
  SpriteAtlas* sprites = nullptr;
  Frustum frustum;
  glm::vec3 right{1.0f, 0.0f, 0.0f};  // the camera's screen axes, in the world
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  const CanvasFrame* canvas = nullptr;  // the world canvas the walk is under, if any

  void Particles(const ParticleEffect& fx) {
    for (const Particle& p : fx.Particles()) {
      if (p.color.a <= 0.0f || p.size <= 0.0f) continue;
      const glm::vec3 r = right * (0.5f * p.size), u = up * (0.5f * p.size);
      BillboardQuad q;
      q.corners = {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u};
      q.color = p.color;
      out.billboards.push_back(q);
    }
  }

  // One line centred on the node, a line high in world units.
  void Label(const Node& node, const TextLabel3D& label) {
    if (!atlas || !atlas->Ok() || label.Text().empty() || label.Size() <= 0.0f || label.Color().a <= 0.0f) return;
    const glm::mat4 world = node.LocalToWorld();
    const glm::vec3 center(world[3]);
    glm::vec3 xAxis = right, yAxis = up;
    if (!label.Billboard()) {
      xAxis = glm::normalize(glm::vec3(world[0]));
      yAxis = glm::normalize(glm::vec3(world[1]));
    }
    const std::u32string chars = DecodeUtf8(label.Text());
    float width = 0.0f;
    for (char32_t c : chars)
      if (const Glyph* g = atlas->Get(c, kLabelPixels)) width += g->advance;
    const float lineHeight = atlas->LineHeight(kLabelPixels);
    if (lineHeight <= 0.0f) return;
    const float scale = label.Size() / lineHeight;
    // The baseline sits so the line's ascent and descent straddle the node.
    const float baseline = 0.5f * lineHeight - atlas->Ascent(kLabelPixels);
    float pen = -0.5f * width;
    for (char32_t c : chars) {
      const Glyph* g = atlas->Get(c, kLabelPixels);
      if (!g) continue;
      if (g->size.x > 0.0f && g->size.y > 0.0f) {
        const float x0 = pen + g->bearing.x, y1 = baseline + g->bearing.y;
        const float x1 = x0 + g->size.x, y0 = y1 - g->size.y;
        auto at = [&](float x, float y) { return center + (xAxis * x + yAxis * y) * scale; };
        BillboardQuad q;
        q.corners = {at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)};
        q.color = label.Color();
        q.uv = g->uv;
        out.billboards.push_back(q);
      }
      pen += g->advance;
    }
  }

  void Box(const glm::mat4& world, const glm::vec3& offset, const glm::vec3& size, const glm::vec4& color,
           bool cast, bool receive, bool draw = true) {
    glm::mat4 model = glm::translate(world, offset);
    model = glm::scale(model, size);
    if (draw) out.cubes.push_back({model, color});
    if (!cast && !receive) return;
    // World bounds from the model's columns: each half axis adds its extent.
    const glm::vec3 c(model[3]);
    const glm::vec3 e = 0.5f * (glm::abs(glm::vec3(model[0])) + glm::abs(glm::vec3(model[1])) +
                                glm::abs(glm::vec3(model[2])));
    if (receive) receivers.push_back({glm::vec2(c.x - e.x, c.z - e.z), glm::vec2(c.x + e.x, c.z + e.z), c.y + e.y});
    if (cast) casters.push_back({c, 1.5f * std::max(e.x, e.z) + 0.3f * e.y, c.y - e.y});
  }

  // Out of view, something may still cast a shadow into it: its disc alone,
  // from the same bounds Box takes (PlaceShadows keeps the discs in view).
  void ShadowOnly(const glm::vec3& c, const glm::vec3& e) {
    casters.push_back({c, 1.5f * std::max(e.x, e.z) + 0.3f * e.y, c.y - e.y});
  }

  void Cube(const glm::mat4& world, const CubeRenderer& cube) {
    const glm::vec3 e = WorldHalfExtents(world, cube.Size());
    const glm::vec3 c(world[3]);
    if (frustum.Sphere(c, glm::length(e))) {
      Box(world, glm::vec3(0.0f), cube.Size(), cube.Color(), cube.CastShadow(), cube.ReceiveShadow());
      return;
    }
    // A floor out of view still takes the shadows of what stands on it:
    // without it they would fall through to a floor below, in view.
    if (cube.ReceiveShadow()) Box(world, glm::vec3(0.0f), cube.Size(), cube.Color(), false, true, false);
    if (cube.CastShadow() && frustum.Caster(c, glm::length(e))) ShadowOnly(c, e);
  }

  void Figure(const glm::mat4& world, const VoxelFigure& fig) {
    const auto& cubes = fig.Cubes();
    if (cubes.empty()) return;
    const auto [c, r] = FigureBounds(world, fig);
    const glm::vec3 size(fig.CubeSize());
    if (frustum.Sphere(c, r)) {
      for (std::size_t i = 0; i < cubes.size(); ++i)
        if (fig.CubeShown(i)) Box(world, fig.LocalCenter(cubes[i]), size, fig.ColorOf(cubes[i]), true, false);
      return;
    }
    if (!frustum.Caster(c, r)) return;
    const glm::vec3 e = WorldHalfExtents(world, size);
    for (std::size_t i = 0; i < cubes.size(); ++i)
      if (fig.CubeShown(i)) ShadowOnly(glm::vec3(world * glm::vec4(fig.LocalCenter(cubes[i]), 1.0f)), e);
  }

  // A canvas's widgets are laid out only while its rectangle is in view
  // (what pokes out of the rectangle goes with it).
  CanvasFrame Frame(const Node& node, const ui::WorldCanvas& worldCanvas) const {
    CanvasFrame f;
    f.world = node.LocalToWorld();
    const float det = glm::determinant(f.world);
    if (!std::isfinite(det) || std::abs(det) < 1e-18f) return f;
    const glm::vec3 half = WorldHalfExtents(f.world, glm::vec3(worldCanvas.Size(), 0.0f));
    if (!frustum.Sphere(glm::vec3(f.world[3]), glm::length(half))) return f;
    f.ok = true;
    f.toLocal = glm::inverse(f.world);
    return f;
  }

  // A widget of a world canvas: laid out in canvas units as the screen
  // interface would be, then lifted onto the canvas's plane.
  void Widget(const Node& node) {
    if (!canvas->ok) return;
    const std::size_t first = out.ui.size();
    if (atlas && atlas->Ok())
      if (const auto* text = node.GetComponent<ui::Text>()) LayOutText(*text, *atlas, out, &canvas->toLocal);
    const auto* mask = node.GetComponent<ui::Mask>();
    const bool showImage = !mask || mask->ShowMaskGraphic();
    if (const auto* image = showImage ? node.GetComponent<ui::Image>() : nullptr)
      DrawImage(*image, out, sprites, &canvas->toLocal);
    for (std::size_t i = first; i < out.ui.size(); ++i) {
      const UiQuad& u = out.ui[i];
      BillboardQuad q;
      for (std::size_t k = 0; k < q.corners.size(); ++k)
        q.corners[k] = glm::vec3(canvas->world * glm::vec4(u.corners[k], 0.0f, 1.0f));
      q.color = u.color;
      q.uv = u.uv;
      q.sprite = u.sprite;
      out.billboards.push_back(q);
    }
    out.ui.resize(first);
  }

  void Visit(const Node& node) {
    if (!node.ActiveSelf()) return;
    if (node.GetComponent<ui::UIRoot>()) return;  // screen pixels: BuildUiList draws that tree
    const std::size_t runBegin = out.billboards.size();
    const ui::WorldCanvas* worldCanvas = nullptr;
    for (const auto& comp : node.Components()) {
      if (const auto* cube = dynamic_cast<const CubeRenderer*>(comp.get())) {
        Cube(node.LocalToWorld(), *cube);
      } else if (const auto* fig = dynamic_cast<const VoxelFigure*>(comp.get())) {
        Figure(node.LocalToWorld(), *fig);
      } else if (const auto* fx = dynamic_cast<const ParticleEffect*>(comp.get())) {
        Particles(*fx);
      } else if (const auto* label = dynamic_cast<const TextLabel3D*>(comp.get())) {
        Label(node, *label);
      } else if (const auto* wc = dynamic_cast<const ui::WorldCanvas*>(comp.get())) {
        worldCanvas = wc;
      }
    }
    const CanvasFrame* outer = canvas;
    CanvasFrame own;
    if (worldCanvas) {
      own = Frame(node, *worldCanvas);
      canvas = &own;
    }
    if (canvas) Widget(node);
    for (const auto& child : node.Children()) Visit(*child);
    canvas = outer;
    if (worldCanvas && !outer) {
      const glm::vec4 at = out.view * node.LocalToWorld()[3];
      out.canvasRuns.push_back({runBegin, out.billboards.size(), -at.z, worldCanvas->SortingOrder()});
    }
  }
};

// Canvas quads are blended without writing depth, so a nearer canvas must
// come later to show over a farther one: the runs go to the end, far to near.
void OrderCanvasRuns(DrawList& out) {
  auto& runs = out.canvasRuns;
  if (runs.empty()) return;
  auto& ordered = out.billboardScratch;
  ordered.clear();
  std::size_t at = 0;
  for (const CanvasRun& r : runs) {  // in tree order: what lies between the runs keeps its place
    ordered.insert(ordered.end(), out.billboards.begin() + static_cast<std::ptrdiff_t>(at),
                   out.billboards.begin() + static_cast<std::ptrdiff_t>(r.begin));
    at = r.end;
  }
  ordered.insert(ordered.end(), out.billboards.begin() + static_cast<std::ptrdiff_t>(at), out.billboards.end());
  std::stable_sort(runs.begin(), runs.end(), [](const CanvasRun& a, const CanvasRun& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.sortingOrder < b.sortingOrder;
  });
  for (const CanvasRun& r : runs)
    ordered.insert(ordered.end(), out.billboards.begin() + static_cast<std::ptrdiff_t>(r.begin),
                   out.billboards.begin() + static_cast<std::ptrdiff_t>(r.end));
  out.billboards.swap(ordered);
}

void PlaceShadows(const std::vector<Receiver>& receivers, const std::vector<Caster>& casters, const Frustum& frustum,
                  DrawList& out) {
  for (const Caster& c : casters) {
    const Receiver* best = nullptr;
    for (const Receiver& r : receivers) {
      if (c.center.x < r.min.x || c.center.x > r.max.x || c.center.z < r.min.y || c.center.z > r.max.y) continue;
      if (r.top > c.bottom + 0.01f) continue;  // the caster sits inside or below it
      if (!best || r.top > best->top) best = &r;
    }
    if (!best) continue;
    const float height = c.bottom - best->top;
    const float strength = std::clamp(1.0f - height / kShadowFadeHeight, 0.0f, 1.0f) * 0.55f;
    if (strength <= 0.0f) continue;
    // A disc grows and softens with height, as a blurred shadow would.
    const glm::vec3 at(c.center.x, best->top, c.center.z);
    const float radius = c.radius * (1.0f + 0.3f * height);
    if (frustum.Sphere(at, radius)) out.shadows.push_back({at, radius, strength});
  }
}

// Lines of a text, each with its width at a pixel size.
struct Lines {
  std::vector<std::u32string> text;
  std::vector<float> widths;
  float widest = 0.0f;
};

// How far a line reaches to the right: its advances, or the ink of its last
// glyph where that sticks out further. Trailing spaces do not count, so a
// line that broke at a space aligns on its last word.
float LineWidth(GlyphAtlas& atlas, std::u32string_view line, int px) {
  while (!line.empty() && line.back() == U' ') line.remove_suffix(1);
  float pen = 0.0f, reach = 0.0f;
  for (char32_t c : line) {
    const Glyph* g = atlas.Get(c, px);
    if (!g) continue;
    if (g->size.x > 0.0f) reach = std::max(reach, pen + g->bearing.x + g->size.x);
    pen += g->advance;
  }
  return std::max(pen, reach);
}

// Greedy breaking of one paragraph (no "\n" in it) at `limit` pixels: at the
// last space before the edge, or, for a word longer than the line, before
// the letter that would pass it. A line always keeps its first letter, so a
// box narrower than one glyph still makes progress.
void BreakParagraph(GlyphAtlas& atlas, std::u32string_view para, int px, float limit,
                    std::vector<std::u32string>& out) {
  std::u32string line;
  float pen = 0.0f;
  std::size_t space = std::u32string::npos;  // in `line`: the last place to break
  for (char32_t c : para) {
    const Glyph* g = atlas.Get(c, px);
    // Again after a break at a space: the word carried down may itself
    // leave no room for this letter.
    while (c != U' ' && g && !line.empty() && pen + std::max(g->advance, g->bearing.x + g->size.x) > limit) {
      if (space != std::u32string::npos) {
        std::u32string rest = line.substr(space + 1);
        line.resize(space);
        out.push_back(std::move(line));
        line = std::move(rest);
      } else {
        out.push_back(std::move(line));
        line.clear();
      }
      space = std::u32string::npos;
      pen = 0.0f;
      for (char32_t k : line)
        if (const Glyph* kg = atlas.Get(k, px)) pen += kg->advance;
    }
    // Only after a word: breaking at leading spaces would leave a blank line.
    if (c == U' ' && line.find_first_not_of(U' ') != std::u32string::npos) space = line.size();
    line.push_back(c);
    if (g) pen += g->advance;
  }
  out.push_back(std::move(line));
}

// `wrapWidth` above zero breaks the lines to that many pixels.
Lines Measure(GlyphAtlas& atlas, const std::u32string& text, int px, float wrapWidth) {
  Lines l;
  std::u32string_view rest(text);
  for (;;) {
    const std::size_t end = rest.find(U'\n');
    const std::u32string_view para = rest.substr(0, end);
    if (wrapWidth > 0.0f) BreakParagraph(atlas, para, px, wrapWidth, l.text);
    else l.text.emplace_back(para);
    if (end == std::u32string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  for (const auto& line : l.text) {
    l.widths.push_back(LineWidth(atlas, line, px));
    l.widest = std::max(l.widest, l.widths.back());
  }
  return l;
}

// The clip a subtree is drawn under: none, or the overlap of its masks.
struct Clip {
  bool on = false;
  ui::Rect rect;
};

void LayOutText(const ui::Text& text, GlyphAtlas& atlas, DrawList& out, const glm::mat4* frame) {
  const auto* rect = text.GetRectTransform();
  if (!rect || text.Value().empty()) return;
  const auto corners = InFrame(rect->WorldCorners(), frame);
  const glm::vec2 origin(corners[0]);
  const glm::vec2 right = glm::vec2(corners[3]) - origin;
  const glm::vec2 up = glm::vec2(corners[1]) - origin;
  const float width = glm::length(right), height = glm::length(up);
  if (width <= 0.0f || height <= 0.0f) return;
  const glm::vec2 xAxis = right / width, yAxis = up / height;
  // Font sizes are in the layout's units; the rectangle tells how big those are on screen.
  const float localHeight = rect->LocalRect().height;
  const float scale = localHeight > 0.0f ? height / localHeight : 1.0f;
  const std::u32string chars = DecodeUtf8(text.Value());
  int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.FontSize()) * scale)));
  const float wrapWidth = text.Wrap() ? width : 0.0f;
  Lines lines = Measure(atlas, chars, px, wrapWidth);
  if (text.BestFit()) {
    // Wrapped again at each size: a smaller font fits more words on a line.
    const int smallest = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.BestFitMinSize()) * scale)));
    while (px > smallest &&
           (lines.widest > width || atlas.LineHeight(px) * static_cast<float>(lines.text.size()) > height)) {
      --px;
      lines = Measure(atlas, chars, px, wrapWidth);
    }
  }
  glm::vec4 color = text.Color();
  color.a = text.EffectiveAlpha();
  if (color.a <= 0.0f) return;
  const glm::vec2 anchor = ui::AnchorFraction(text.Alignment());
  const float lineHeight = atlas.LineHeight(px);
  if (text.Overflow() == ui::VerticalOverflow::Truncate && lineHeight > 0.0f) {
    const auto fit = std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(height / lineHeight)));
    if (lines.text.size() > fit) {
      lines.text.resize(fit);
      lines.widths.resize(fit);
    }
  }
  const float block = lineHeight * static_cast<float>(lines.text.size());
  // The top of the block, measured up from the rectangle's bottom edge.
  const float blockTop = anchor.y >= 1.0f ? height : anchor.y <= 0.0f ? block : 0.5f * (height + block);
  float baseline = blockTop - atlas.Ascent(px);
  for (std::size_t i = 0; i < lines.text.size(); ++i) {
    float pen = anchor.x * (width - lines.widths[i]);
    for (char32_t c : lines.text[i]) {
      const Glyph* g = atlas.Get(c, px);
      if (!g) continue;
      if (g->size.x > 0.0f && g->size.y > 0.0f) {
        const float x0 = std::round(pen + g->bearing.x), y1 = std::round(baseline + g->bearing.y);
        const float x1 = x0 + g->size.x, y0 = y1 - g->size.y;
        auto at = [&](float x, float y) { return origin + xAxis * x + yAxis * y; };
        UiQuad q;
        q.corners = {at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)};
        q.color = color;
        q.uv = g->uv;
        out.ui.push_back(q);
      }
      pen += g->advance;
    }
    baseline -= lineHeight;
  }
}

// Nine quads: the corners at the border's size, the edges stretched one
// way, the middle both. A rectangle too small for its border shrinks the
// border on that axis alike on both sides, as a squeezed frame should.
void DrawSliced(const ui::Image& image, const SpriteSlot& slot, const glm::vec4& color, DrawList& out,
                const glm::mat4* frame) {
  const auto* rect = image.GetRectTransform();
  const ui::Rect local = rect->LocalRect();
  const auto corners = InFrame(rect->WorldCorners(), frame);
  const glm::vec2 origin(corners[0]);
  const glm::vec2 across = glm::vec2(corners[3]) - origin, up = glm::vec2(corners[1]) - origin;
  const glm::vec4 border = glm::vec4(slot.border) * image.BorderScale();  // left, bottom, right, top, layout units
  const float squeezeX = border.x + border.z > local.width ? local.width / (border.x + border.z) : 1.0f;
  const float squeezeY = border.y + border.w > local.height ? local.height / (border.y + border.w) : 1.0f;
  // Cuts as fractions of the rectangle (left to right, bottom to top) and
  // of the sprite's texels in the atlas.
  const float xs[4] = {0.0f, border.x * squeezeX / local.width, 1.0f - border.z * squeezeX / local.width, 1.0f};
  const float ys[4] = {0.0f, border.y * squeezeY / local.height, 1.0f - border.w * squeezeY / local.height, 1.0f};
  constexpr float texel = 1.0f / static_cast<float>(SpriteAtlas::kSize);
  const glm::vec4& uv = slot.uv;
  const float us[4] = {uv.x, uv.x + static_cast<float>(slot.border.x) * texel,
                       uv.z - static_cast<float>(slot.border.z) * texel, uv.z};
  // v runs down the atlas: the bottom cut is nearest v1.
  const float vs[4] = {uv.w, uv.w - static_cast<float>(slot.border.y) * texel,
                       uv.y + static_cast<float>(slot.border.w) * texel, uv.y};
  auto at = [&](float u, float v) { return origin + across * u + up * v; };
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;  // a side without border
      UiQuad q;
      q.corners = {at(xs[col], ys[row]), at(xs[col], ys[row + 1]), at(xs[col + 1], ys[row + 1]),
                   at(xs[col + 1], ys[row])};
      q.color = color;
      q.sprite = true;
      q.uv = {us[col], vs[row + 1], us[col + 1], vs[row]};
      out.ui.push_back(q);
    }
}

void DrawImage(const ui::Image& image, DrawList& out, SpriteAtlas* sprites, const glm::mat4* frame) {
  const auto* rect = image.GetRectTransform();
  if (!rect) return;
  glm::vec4 color = image.Color();
  color.a = image.EffectiveAlpha();
  if (color.a <= 0.0f) return;
  const auto corners = InFrame(rect->WorldCorners(), frame);
  // The shown part as fractions of the whole, so a fill cuts the quad and its
  // picture alike.
  const ui::Rect full = rect->LocalRect();
  const ui::Rect shown = image.ShownRect();
  glm::vec2 lo(0.0f), hi(1.0f);
  if (full.width > 0.0f && full.height > 0.0f) {
    lo = (shown.Min() - full.Min()) / full.Size();
    hi = (shown.Max() - full.Min()) / full.Size();
  }
  if (hi.x <= lo.x || hi.y <= lo.y) return;
  const SpriteSlot* slot =
      sprites && !image.Sprite().empty() ? sprites->Get(image.Atlas(), image.Sprite()) : nullptr;
  if (slot && image.Type() == ui::ImageType::Sliced && slot->border != glm::ivec4(0) && full.width > 0.0f &&
      full.height > 0.0f) {
    DrawSliced(image, *slot, color, out, frame);
    return;
  }
  const glm::vec2 origin(corners[0]);
  const glm::vec2 across = glm::vec2(corners[3]) - origin, up = glm::vec2(corners[1]) - origin;
  auto at = [&](float u, float v) { return origin + across * u + up * v; };
  UiQuad q;
  q.corners = {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
  q.color = color;
  if (slot) {
    // v runs down the atlas while the fractions run up the element.
    const glm::vec4& uv = slot->uv;
    q.sprite = true;
    q.uv = {uv.x + (uv.z - uv.x) * lo.x, uv.w + (uv.y - uv.w) * hi.y, uv.x + (uv.z - uv.x) * hi.x,
            uv.w + (uv.y - uv.w) * lo.y};
  }
  out.ui.push_back(q);
}

void UiParticles(const ParticleEffect& fx, DrawList& out) {
  for (const Particle& p : fx.Particles()) {
    if (p.color.a <= 0.0f || p.size <= 0.0f) continue;
    const glm::vec2 c(p.position), h(0.5f * p.size);
    UiQuad q;
    q.corners = {c - h, glm::vec2(c.x - h.x, c.y + h.y), c + h, glm::vec2(c.x + h.x, c.y - h.y)};
    q.color = p.color;
    out.ui.push_back(q);
  }
}

void VisitUi(const Node& node, DrawList& out, GlyphAtlas* atlas, SpriteAtlas* sprites, Clip clip) {
  if (!node.ActiveSelf()) return;
  const std::size_t first = out.ui.size();
  if (atlas && atlas->Ok())
    if (const auto* text = node.GetComponent<ui::Text>()) LayOutText(*text, *atlas, out);
  const auto* mask = node.GetComponent<ui::Mask>();
  const bool showImage = !mask || mask->ShowMaskGraphic();
  if (const auto* image = showImage ? node.GetComponent<ui::Image>() : nullptr) DrawImage(*image, out, sprites);
  // An effect under the interface root lives in its world, screen pixels:
  // a burst over a button is drawn with the button, in the tree's order.
  for (const auto& comp : node.Components())
    if (const auto* fx = dynamic_cast<const ParticleEffect*>(comp.get())) UiParticles(*fx, out);
  if (clip.on)
    for (std::size_t i = first; i < out.ui.size(); ++i) {
      out.ui[i].clipped = true;
      out.ui[i].clip = glm::vec4(clip.rect.Min(), clip.rect.Max());
    }
  // A mask cuts what lies below it, not itself.
  if (ui::Clips(node))
    if (const auto* rt = node.GetComponent<ui::RectTransform>()) {
      glm::vec2 lo(INFINITY), hi(-INFINITY);
      for (const glm::vec3& c : rt->WorldCorners()) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
      }
      const ui::Rect r = ui::Rect::FromMinMax(lo, hi);
      clip.rect = clip.on ? ui::Rect::Intersect(clip.rect, r) : r;
      clip.on = true;
    }
  for (const auto& child : node.Children()) VisitUi(*child, out, atlas, sprites, clip);
}

}  // namespace

void BuildSceneList(const Node& root, const Camera& camera, DrawList& out, GlyphAtlas* atlas, SpriteAtlas* sprites) {
  out.cubes.clear();
  out.shadows.clear();
  out.billboards.clear();
  if (atlas) out.atlas = atlas;
  if (sprites) out.sprites = sprites;
  out.view = camera.ViewMatrix();
  out.projection = camera.ProjectionMatrix();
  out.receivers.clear();
  out.casters.clear();
  out.canvasRuns.clear();
  Walk walk{out, out.receivers, out.casters, nullptr, nullptr, Frustum(out.projection * out.view)};
  walk.atlas = atlas;
  walk.sprites = sprites;
  // The view's inverse carries the screen's right and up into the world.
  const glm::mat4 eye = glm::inverse(out.view);
  walk.right = glm::normalize(glm::vec3(eye[0]));
  walk.up = glm::normalize(glm::vec3(eye[1]));
  walk.Visit(root);
  OrderCanvasRuns(out);
  PlaceShadows(out.receivers, out.casters, walk.frustum, out);
}

void BuildUiList(const ui::UIRoot& root, DrawList& out, GlyphAtlas* atlas, SpriteAtlas* sprites) {
  out.ui.clear();
  out.atlas = atlas;
  out.sprites = sprites;
  const Node* node = root.GetNode();
  if (!node || !node->ActiveInHierarchy()) return;
  for (ui::UILayer layer : root.DrawOrder())
    if (const Node* l = root.Layer(layer)) VisitUi(*l, out, atlas, sprites, Clip{});
}

}  // namespace engine
