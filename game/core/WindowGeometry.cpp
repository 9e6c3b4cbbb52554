#include "game/core/WindowGeometry.h"

#include <algorithm>
#include <cstdint>

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"

namespace game {

namespace {

// Saved values are outside input: 64 bits, so no sum of two of them wraps.
std::int64_t Overlap(const ScreenRect& a, const ScreenRect& b) {
  const std::int64_t left = std::max<std::int64_t>(a.x, b.x);
  const std::int64_t top = std::max<std::int64_t>(a.y, b.y);
  const std::int64_t right = std::min(std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width);
  const std::int64_t bottom = std::min(std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height);
  return right > left && bottom > top ? (right - left) * (bottom - top) : 0;
}

// The display `r` lies most on (the first of equals); none when it lies on
// none of them.
std::optional<ScreenRect> HomeDisplay(const ScreenRect& r, const std::vector<ScreenRect>& displays) {
  std::optional<ScreenRect> home;
  std::int64_t best = 0;
  for (const ScreenRect& d : displays) {
    if (const std::int64_t area = Overlap(r, d); area > best) {
      best = area;
      home = d;
    }
  }
  return home;
}

// `at` moved the least that puts [at, at + size) inside [lo, lo + span).
int Inside(int at, int size, int lo, int span) {
  return static_cast<int>(std::clamp<std::int64_t>(at, lo, std::int64_t{lo} + span - size));
}

}  // namespace

ScreenRect WindowGeometry::Default(const ScreenRect& display) {
  const int height = std::min(display.height * 9 / 10, (display.width * 9 / 10) * 16 / 9);
  const int width = height * 9 / 16;
  return {display.x + (display.width - width) / 2, display.y + (display.height - height) / 2, width, height};
}

ScreenRect WindowGeometry::Place(const std::optional<ScreenRect>& saved, const std::vector<ScreenRect>& displays) {
  if (displays.empty()) return kNoDisplay;
  if (!saved || saved->width < kMinWidth || saved->height < kMinHeight) return Default(displays.front());
  const std::optional<ScreenRect> home = HomeDisplay(*saved, displays);
  if (!home) return Default(displays.front());
  if (saved->width > home->width || saved->height > home->height) return Default(*home);
  return {Inside(saved->x, saved->width, home->x, home->width), Inside(saved->y, saved->height, home->y, home->height),
          saved->width, saved->height};
}

std::optional<ScreenRect> WindowGeometry::Load() {
  for (const std::string_view key : {SaveKeys::WindowX, SaveKeys::WindowY, SaveKeys::WindowWidth, SaveKeys::WindowHeight})
    if (!LocalSave::HasKey(key)) return std::nullopt;
  return ScreenRect{LocalSave::GetInt(SaveKeys::WindowX), LocalSave::GetInt(SaveKeys::WindowY),
                    LocalSave::GetInt(SaveKeys::WindowWidth), LocalSave::GetInt(SaveKeys::WindowHeight)};
}

void WindowGeometry::Save(const ScreenRect& windowed) {
  LocalSave::SetInt(SaveKeys::WindowX, windowed.x);
  LocalSave::SetInt(SaveKeys::WindowY, windowed.y);
  LocalSave::SetInt(SaveKeys::WindowWidth, windowed.width);
  LocalSave::SetInt(SaveKeys::WindowHeight, windowed.height);
}

bool WindowGeometry::Settle::Settled(double now) {
  if (!last_ || now - *last_ < settle_) return false;
  last_.reset();
  return true;
}

}  // namespace game
