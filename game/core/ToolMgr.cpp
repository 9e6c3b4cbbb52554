#include "game/core/ToolMgr.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/base/SatMath.h"
#include "engine/base/Routine.h"
#include "engine/scene/Camera.h"
#include "game/core/CoDelegator.h"
#include "game/core/Game.h"
#include "game/core/Log.h"
#include "game/core/NetFormat.h"
#include "game/core/Notation.h"

namespace game {

namespace {

float ReferenceHeight(ScreenSize screen) {
  // A window not laid out yet (no width) keeps the reference proportions.
  if (screen.width <= 0) return ToolMgr::windowScale.y;
  return ToolMgr::windowScale.x / static_cast<float>(screen.width) * static_cast<float>(screen.height);
}

// Drops the zeros a fraction ends with, and the point when nothing is left
// after it: "12.50" → "12.5", "3.00" → "3", "100.0" → "100". The first
// character is never looked at.
void StripTrailingZeros(std::string& s) {
  for (std::size_t i = s.size(); i-- > 1;) {
    const char c = s[i];
    if (c == '0') {
      s.pop_back();
    } else {
      if (c < '0' || c > '9') s.pop_back();
      return;
    }
  }
}

engine::Routine DelayRoutine(std::function<void()> callBack, float delayTime) {
  co_await engine::WaitSeconds{delayTime};
  if (callBack) callBack();
}

struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

// The names Unity's HTML colour parser knows, with its values.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", 0xFF0000},     {"cyan", 0x00FFFF},   {"blue", 0x0000FF},      {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},    {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF}, {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},    {"grey", 0x808080},
    {"black", 0x000000},   {"orange", 0xFFA500}, {"brown", 0xA52A2A},     {"maroon", 0x800000},
    {"green", 0x008000},   {"olive", 0x808000},  {"navy", 0x000080},      {"teal", 0x008080},
    {"aqua", 0x00FFFF},    {"magenta", 0xFF00FF},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

Color FromBytes(std::uint32_t rgba) {
  const auto part = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFFu) / 255.0f; };
  return {part(24), part(16), part(8), part(0)};
}

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (alpha FF when left out) or a name.
bool ParseHtmlColor(std::string_view text, Color& out) {
  if (!text.empty() && text.front() == '#') {
    const std::string_view digits = text.substr(1);
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    const bool shortForm = n <= 4;
    std::uint32_t rgba = 0;
    for (char c : digits) {
      const int v = HexDigit(c);
      if (v < 0) return false;
      rgba = shortForm ? (rgba << 8) | static_cast<std::uint32_t>(v * 17) : (rgba << 4) | static_cast<std::uint32_t>(v);
    }
    if (n == 3 || n == 6) rgba = (rgba << 8) | 0xFFu;
    out = FromBytes(rgba);
    return true;
  }
  for (const NamedColor& named : kNamedColors) {
    if (SameName(named.name, text)) {
      out = FromBytes((named.rgb << 8) | 0xFFu);
      return true;
    }
  }
  return false;
}

}  // namespace

ToolMgr::ToolMgr() : curWindowScaleY(ReferenceHeight(Game::Current().Screen())) {}

namespace {

// The player's notation; the letters before the options are read.
NumberNotation CurrentNotation() {
  const SettingsMgr* settings = Game::Current().Find<SettingsMgr>();
  return settings ? settings->Notation() : NumberNotation::Letters;
}

}  // namespace

std::string ToolMgr::ACNum(double num, bool getFloat, int unitCount) {
  return ACNumIn(CurrentNotation(), num, getFloat, unitCount);
}

std::string ToolMgr::ACNumIn(NumberNotation notation, double num, bool getFloat, int unitCount) {
  if (auto text = NotationText(notation, num, std::pow(10.0, unitCount))) return *std::move(text);
  return LettersNum(num, getFloat, unitCount);
}

std::string ToolMgr::LettersNum(double num, bool getFloat, int unitCount) {
  const double threshold = std::pow(10.0, unitCount);
  // An infinite amount would never get below the threshold: it shows its
  // symbol instead of hanging the frame.
  if (num < threshold || !std::isfinite(num)) return netfmt::Custom(num, getFloat ? "#0.0" : "#0");
  int n = 0;
  do {
    num /= 1000.0;
    ++n;
  } while (num >= threshold);
  std::string_view format = "#0.00";
  if (num >= 100.0) {
    const double firstDecimal = std::trunc((num - std::trunc(num)) * 10.0);
    format = firstDecimal > 0 ? "#0.0" : "#0";
  }
  std::string s = netfmt::Custom(num, format);
  if (format != "#0") StripTrailingZeros(s);
  return s + GetUnit(n);
}

std::string ToolMgr::GetUnit(int n) {
  if (n <= 0) return "";
  const std::vector<std::string>& units = Instance().units_;
  // As the units table is read: unit n only while n is below the row count,
  // so the last row never shows.
  if (static_cast<std::size_t>(n) < units.size()) return units[static_cast<std::size_t>(n - 1)];
  return "";
}

std::string ToolMgr::ACNumToRound(double num, int unitCount) {
  return ACNumToRoundIn(CurrentNotation(), num, unitCount);
}

std::string ToolMgr::ACNumToRoundIn(NumberNotation notation, double num, int unitCount) {
  if (auto text = NotationText(notation, num, std::pow(10.0, unitCount))) return *std::move(text);
  return LettersRound(num, unitCount);
}

std::string ToolMgr::LettersRound(double num, int unitCount) {
  const double threshold = std::pow(10.0, unitCount);
  int n = 0;
  while (num >= threshold && std::isfinite(num)) {
    num /= 1000.0;
    ++n;
  }
  return netfmt::Custom(num, "0") + GetUnit(n);
}

std::string ToolMgr::GetTimeDesc(double second, bool containZero) {
  if (second == 0.0 && !containZero) return "--:--";
  const int t = engine::TruncateTo<int>(second);
  const int minutes = t / 60;
  const int seconds = t - minutes * 60;
  const std::string minuteText = (t < 600 ? "0" : "") + std::to_string(minutes);
  const std::string secondText = (seconds < 10 ? "0" : "") + std::to_string(seconds);
  return netfmt::Composite("{0}:{1}", {minuteText, secondText});
}

int ToolMgr::RangeWithMax(int min, int max) { return Game::Current().Rand().Inclusive(min, max); }

int ToolMgr::Range(int min, int max) { return Game::Current().Rand().Exclusive(min, max); }

int ToolMgr::Lerp(int a, int b, float t) {
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  // Wrapping arithmetic, as the game's integers do, instead of overflowing.
  const auto span = static_cast<std::int32_t>(static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a));
  const auto step = static_cast<std::int32_t>(static_cast<float>(span) * t);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(step));
}

std::int64_t ToolMgr::Lerp(std::int64_t a, std::int64_t b, float t) {
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  const auto span = static_cast<std::int64_t>(static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a));
  const auto step = static_cast<std::int64_t>(static_cast<float>(span) * t);
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(step));
}

Color ToolMgr::HexToColor(std::string_view hex) {
  Color color;
  if (!ParseHtmlColor(hex, color)) {
    Log::Error("Hex " + std::string(hex) + " To Color Failed!");
    return Color{};
  }
  return color;
}

Vec2 ToolMgr::ScreenToUI(Vec2 screenPos) {
  const ScreenSize screen = Game::Current().Screen();
  const float scaleY = Instance().curWindowScaleY;
  return {windowScale.x / static_cast<float>(screen.width) * screenPos.x - windowScale.x * 0.5f,
          scaleY / static_cast<float>(screen.height) * screenPos.y - scaleY * 0.5f};
}

Vec3 ToolMgr::WorldPosToUI(Vec3 pos, const engine::Camera& camera) {
  const glm::vec3 screen = camera.WorldToScreenPoint({pos.x, pos.y, pos.z});
  const Vec2 ui = ScreenToUI({screen.x, screen.y});
  return {ui.x, ui.y, 0.0f};
}

Vec3 ToolMgr::GetRotPos(Vec3 pos, Vec3 centerPos, float angle, bool yAxis) {
  const float radians = angle * 0.0174532924f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const float dx = pos.x - centerPos.x;
  if (yAxis) {
    const float dz = pos.z - centerPos.z;
    return {dx * c - dz * s + centerPos.x, pos.y, dx * s + dz * c + centerPos.z};
  }
  const float dy = pos.y - centerPos.y;
  return {dx * c - dy * s + centerPos.x, dx * s + dy * c + centerPos.y, pos.z};
}

void ToolMgr::DelayCallBack(std::function<void()> callBack, float delayTime) {
  CoDelegator::Instance().Coroutine(DelayRoutine(std::move(callBack), delayTime));
}

}  // namespace game
