#pragma once
// Glyphs for the interface's texts: a system font found through fontconfig,
// rasterised by FreeType on first use into one coverage image the renderer
// uploads as a texture. CPU only, so texts are laid out and tested without GL.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Glyph {
  glm::vec2 size{0.0f};     // pixels
  glm::vec2 bearing{0.0f};  // from the pen on the baseline to the top-left corner, y up
  float advance = 0.0f;
  glm::vec4 uv{0.0f};       // u0, v0, u1, v1 in the atlas (v0 the glyph's top row)
};

class GlyphAtlas {
 public:
  static constexpr int kSize = 1024;

  // Finds `family` ("sans-serif") through fontconfig. Without a usable font
  // Ok() is false and every text lays out empty: the game still runs.
  explicit GlyphAtlas(const std::string& family = "sans-serif");
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  bool Ok() const { return face_ != nullptr; }
  const std::string& FontFile() const { return file_; }

  // The glyph of a code point at a pixel size (sizes are rounded to whole
  // pixels); nullptr when the font has none and the atlas is full.
  const Glyph* Get(char32_t codePoint, int pixelSize);
  // Baseline-to-baseline distance and the ascent, at a pixel size.
  float LineHeight(int pixelSize);
  float Ascent(int pixelSize);

  // One byte of coverage per texel, kSize x kSize, row 0 at the top.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // Bumps whenever Pixels() gained glyphs, so the texture is sent again only then.
  std::uint64_t Version() const { return version_; }

 private:
  bool SetSize(int pixelSize);
  struct FaceHolder;
  std::unique_ptr<FaceHolder> ft_;
  void* face_ = nullptr;
  std::string file_;
  int currentSize_ = 0;
  std::map<std::uint64_t, Glyph> glyphs_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;  // the shelf packer
};

// Decodes UTF-8; bad bytes read as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
