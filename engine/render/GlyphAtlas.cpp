#include "engine/render/GlyphAtlas.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace engine {

struct GlyphAtlas::FaceHolder {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FaceHolder() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {

std::string FindFontFile(const std::string& family) {
  std::string file;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
      file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return file;
}

}  // namespace

GlyphAtlas::GlyphAtlas(const std::string& family)
    : ft_(std::make_unique<FaceHolder>()), pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {
  file_ = FindFontFile(family);
  if (file_.empty() || FT_Init_FreeType(&ft_->library) != 0) return;
  if (FT_New_Face(ft_->library, file_.c_str(), 0, &ft_->face) != 0) {
    ft_->face = nullptr;
    return;
  }
  face_ = ft_->face;
}

GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::SetSize(int pixelSize) {
  if (!face_) return false;
  if (pixelSize == currentSize_) return true;
  if (FT_Set_Pixel_Sizes(ft_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
  currentSize_ = pixelSize;
  return true;
}

float GlyphAtlas::LineHeight(int pixelSize) {
  if (!SetSize(std::max(pixelSize, 1))) return static_cast<float>(pixelSize);
  return static_cast<float>(ft_->face->size->metrics.height) / 64.0f;
}

float GlyphAtlas::Ascent(int pixelSize) {
  if (!SetSize(std::max(pixelSize, 1))) return static_cast<float>(pixelSize);
  return static_cast<float>(ft_->face->size->metrics.ascender) / 64.0f;
}

const Glyph* GlyphAtlas::Get(char32_t codePoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 256);
  const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | codePoint;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  if (!SetSize(pixelSize)) return nullptr;
  if (FT_Load_Char(ft_->face, codePoint, FT_LOAD_RENDER) != 0) return nullptr;
  const FT_GlyphSlot slot = ft_->face->glyph;
  const int w = static_cast<int>(slot->bitmap.width);
  const int h = static_cast<int>(slot->bitmap.rows);
  if (penX_ + w + 1 > kSize) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  if (penY_ + h + 1 > kSize) return nullptr;  // full: the text shows without this glyph
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels_[static_cast<std::size_t>(penY_ + y) * kSize + static_cast<std::size_t>(penX_ + x)] =
          slot->bitmap.buffer[y * slot->bitmap.pitch + x];
  Glyph g;
  g.size = glm::vec2(static_cast<float>(w), static_cast<float>(h));
  g.bearing = glm::vec2(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top));
  g.advance = static_cast<float>(slot->advance.x) / 64.0f;
  const float k = 1.0f / static_cast<float>(kSize);
  g.uv = glm::vec4(static_cast<float>(penX_) * k, static_cast<float>(penY_) * k, static_cast<float>(penX_ + w) * k,
                   static_cast<float>(penY_ + h) * k);
  penX_ += w + 1;
  rowHeight_ = std::max(rowHeight_, h);
  ++version_;
  return &glyphs_.emplace(key, g).first->second;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size())) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((c >> 6) != 2) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

}  // namespace engine
