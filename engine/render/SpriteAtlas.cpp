#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/res/Resources.h"

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::array<std::uint8_t, 4>> ParseColor(const std::string& s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  std::array<std::uint8_t, 4> out{0, 0, 0, 255};
  for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    const int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return out;
}

std::optional<SpritePicture> Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

}  // namespace

std::optional<SpritePicture> ParseSprite(std::string_view text, std::string* error) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) return Fail(error, "not a JSON object");
  const auto size = doc.find("size");
  if (size == doc.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
      !(*size)[1].is_number_integer())
    return Fail(error, "\"size\" must be [width, height] in whole pixels");
  SpritePicture pic;
  pic.width = (*size)[0].get<int>();
  pic.height = (*size)[1].get<int>();
  if (pic.width <= 0 || pic.height <= 0 || pic.width > SpriteAtlas::kSize - 2 || pic.height > SpriteAtlas::kSize - 2)
    return Fail(error, "\"size\" must be above 0 and fit the atlas");

  if (const auto border = doc.find("border"); border != doc.end()) {
    if (!border->is_array() || border->size() != 4 ||
        !std::all_of(border->begin(), border->end(), [](const auto& v) { return v.is_number_integer(); }))
      return Fail(error, "\"border\" must be [left, bottom, right, top] in whole pixels");
    pic.border = {(*border)[0].get<int>(), (*border)[1].get<int>(), (*border)[2].get<int>(), (*border)[3].get<int>()};
    if (glm::any(glm::lessThan(pic.border, glm::ivec4(0))) || pic.border.x + pic.border.z > pic.width ||
        pic.border.y + pic.border.w > pic.height)
      return Fail(error, "\"border\" cannot be negative nor wider or taller than the sprite");
  }

  std::array<std::array<std::uint8_t, 4>, 256> colors{};
  std::array<bool, 256> known{};
  known[static_cast<unsigned char>('.')] = true;  // clear, unless the palette says otherwise
  const auto palette = doc.find("palette");
  if (palette == doc.end() || !palette->is_object()) return Fail(error, "\"palette\" must be an object");
  for (const auto& [key, value] : palette->items()) {
    if (key.size() != 1) return Fail(error, "palette key \"" + key + "\" must be one character");
    const auto color = value.is_string() ? ParseColor(value.get<std::string>()) : std::nullopt;
    if (!color) return Fail(error, "palette colour of \"" + key + "\" must be #RRGGBB or #RRGGBBAA");
    const auto k = static_cast<unsigned char>(key[0]);
    colors[k] = *color;
    known[k] = true;
  }
  const auto rows = doc.find("rows");
  if (rows == doc.end() || !rows->is_array() || static_cast<int>(rows->size()) != pic.height)
    return Fail(error, "\"rows\" must hold one string per row of \"size\"");
  pic.rgba.assign(static_cast<std::size_t>(pic.width) * static_cast<std::size_t>(pic.height) * 4, 0);
  for (int y = 0; y < pic.height; ++y) {
    const auto& row = (*rows)[static_cast<std::size_t>(y)];
    if (!row.is_string() || static_cast<int>(row.get_ref<const std::string&>().size()) != pic.width)
      return Fail(error, "row " + std::to_string(y) + " must be a string of " + std::to_string(pic.width) +
                             " characters");
    const std::string& line = row.get_ref<const std::string&>();
    for (int x = 0; x < pic.width; ++x) {
      const auto k = static_cast<unsigned char>(line[static_cast<std::size_t>(x)]);
      if (!known[k])
        return Fail(error, std::string("row ") + std::to_string(y) + " uses '" + line[static_cast<std::size_t>(x)] +
                               "', which the palette lacks");
      std::memcpy(&pic.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(pic.width) +
                             static_cast<std::size_t>(x)) * 4],
                  colors[k].data(), 4);
    }
  }
  return pic;
}

SpriteAtlas::SpriteAtlas(Source source)
    : source_(std::move(source)), pixels_(static_cast<std::size_t>(kSize) * kSize * 4, 0) {}

SpriteAtlas::SpriteAtlas(const Resources& resources)
    : SpriteAtlas([&resources](std::string_view pack, std::string_view name) {
        return resources.ReadText("Atlas/" + std::string(pack) + "/" + std::string(name), {".sprite.json"});
      }) {}

SpriteAtlas::Source SpriteAtlas::FilesUnder(std::filesystem::path root) {
  return [root = std::move(root)](std::string_view pack, std::string_view name) -> std::optional<std::string> {
    auto plain = [](std::string_view part) {
      return !part.empty() && part != "." && part != ".." && part.find_first_of("/\\") == std::string_view::npos &&
             part.find('\0') == std::string_view::npos;
    };
    if (!plain(pack) || !plain(name)) return std::nullopt;
    std::ifstream in(root / "Atlas" / std::string(pack) / (std::string(name) + ".sprite.json"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
}

const SpriteSlot* SpriteAtlas::Get(std::string_view pack, std::string_view name) {
  std::string key = std::string(pack) + "/" + std::string(name);
  if (const auto it = slots_.find(key); it != slots_.end()) return it->second ? &*it->second : nullptr;
  auto& slot = slots_[key];
  const std::optional<std::string> text = source_ ? source_(pack, name) : std::nullopt;
  if (!text) {
    errors_.push_back("sprite " + key + ": no such file");
    return nullptr;
  }
  std::string why;
  const std::optional<SpritePicture> pic = ParseSprite(*text, &why);
  if (!pic) {
    errors_.push_back("sprite " + key + ": " + why);
    return nullptr;
  }
  // Shelves left to right, top to bottom, a clear texel between sprites so
  // none bleeds into its neighbour.
  if (penX_ + pic->width + 1 > kSize) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  if (penY_ + pic->height + 1 > kSize) {
    errors_.push_back("sprite " + key + ": the atlas is full");
    return nullptr;
  }
  for (int y = 0; y < pic->height; ++y)
    std::memcpy(&pixels_[(static_cast<std::size_t>(penY_ + y) * kSize + static_cast<std::size_t>(penX_)) * 4],
                &pic->rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(pic->width) * 4],
                static_cast<std::size_t>(pic->width) * 4);
  constexpr float k = 1.0f / static_cast<float>(kSize);
  SpriteSlot s;
  s.size = {pic->width, pic->height};
  s.border = pic->border;
  s.uv = {static_cast<float>(penX_) * k, static_cast<float>(penY_) * k, static_cast<float>(penX_ + pic->width) * k,
          static_cast<float>(penY_ + pic->height) * k};
  penX_ += pic->width + 1;
  rowHeight_ = std::max(rowHeight_, pic->height);
  ++version_;
  slot = s;
  return &*slot;
}

}  // namespace engine
