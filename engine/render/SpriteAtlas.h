#pragma once
// The interface's sprites: small pixel-art pictures of our own format (a
// palette and rows of palette characters in a .sprite.json file) painted at
// load into one RGBA image the renderer uploads as a texture. CPU only, so
// images are laid out and tested without GL.
//
//   {"size": [4, 2], "palette": {"#": "#FFD040", "o": "#A06010C0"},
//    "rows": ["#oo#", ".##."]}
//
// Rows run top to bottom, one character a pixel; "." is clear unless the
// palette gives it a colour. Colours are "#RRGGBB" or "#RRGGBBAA".
// A sprite meant to stretch (a panel, a button) gives a "border": [left,
// bottom, right, top] in its own pixels, the frame that sliced images keep
// at its size while the middle stretches.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Resources;

// A sprite painted from its file, before it goes into the atlas.
struct SpritePicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4, top row first
  glm::ivec4 border{0};            // left, bottom, right, top, in pixels
};

// Paints a sprite file's text; none, with the reason in `error`, when it is
// not one.
std::optional<SpritePicture> ParseSprite(std::string_view text, std::string* error = nullptr);

struct SpriteSlot {
  glm::vec4 uv{0.0f};  // u0, v0 (top), u1, v1 (bottom) in the atlas
  glm::ivec2 size{0};  // pixels
  glm::ivec4 border{0};  // left, bottom, right, top, in pixels
};

class SpriteAtlas {
 public:
  static constexpr int kSize = 512;
  // The text of sprite `name` of pack `pack`, or none when there is no such file.
  using Source = std::function<std::optional<std::string>(std::string_view pack, std::string_view name)>;

  explicit SpriteAtlas(Source source);
  // Reads "Atlas/{pack}/{name}.sprite.json" from the packaged assets.
  explicit SpriteAtlas(const Resources& resources);
  // Reads the same files straight from the assets folder `root`; names that
  // would leave their pack's folder read as missing.
  static Source FilesUnder(std::filesystem::path root);

  // The sprite's place in the atlas, painted on first use; nullptr when the
  // file is missing, is not a sprite, or no longer fits (each said once in
  // Errors()).
  const SpriteSlot* Get(std::string_view pack, std::string_view name);

  // Four bytes (RGBA) per texel, kSize x kSize, row 0 at the top.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // Bumps whenever Pixels() gained a sprite, so the texture is sent again only then.
  std::uint64_t Version() const { return version_; }
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  Source source_;
  std::map<std::string, std::optional<SpriteSlot>, std::less<>> slots_;  // misses too, so a file is read once
  std::vector<std::uint8_t> pixels_;
  std::vector<std::string> errors_;
  std::uint64_t version_ = 1;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;  // the shelf packer
};

}  // namespace engine
