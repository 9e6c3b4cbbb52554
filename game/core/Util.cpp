#include "game/core/Util.h"

#include <cmath>
#include <optional>

#include "engine/ui/Image.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/Log.h"
#include "game/core/NetFormat.h"

namespace game {

namespace {

// The messages of the runtime's parse failures, which the game's log lines
// have always carried.
constexpr std::string_view kBadFormat = "Input string was not in a correct format.";
constexpr std::string_view kDoubleOverflow = "Value was either too large or too small for a Double.";
constexpr std::string_view kSingleOverflow = "Value was either too large or too small for a Single.";

void LogFailure(std::string_view str, std::string_view why) {
  Log::Error(std::string(str) + " Error:" + std::string(why));
}

}  // namespace

bool Util::TryDoubleParse(std::string_view str, double& value) {
  netfmt::ParseFailure failure = netfmt::ParseFailure::None;
  const std::optional<double> parsed = netfmt::ParseDouble(str, failure);
  if (!parsed) {
    value = 0.0;
    LogFailure(str, failure == netfmt::ParseFailure::Overflow ? kDoubleOverflow : kBadFormat);
    return false;
  }
  value = *parsed;
  return true;
}

bool Util::TryFloatParse(std::string_view str, float& value) {
  netfmt::ParseFailure failure = netfmt::ParseFailure::None;
  const std::optional<double> parsed = netfmt::ParseDouble(str, failure);
  if (!parsed) {
    value = 0.0f;
    LogFailure(str, failure == netfmt::ParseFailure::Overflow ? kSingleOverflow : kBadFormat);
    return false;
  }
  // A finite number that would round to a float infinity is out of range;
  // the smallest such magnitude is FLT_MAX plus half its last step.
  const double d = *parsed;
  if (std::isfinite(d) && std::fabs(d) >= 0x1.ffffffp127) {
    value = 0.0f;
    LogFailure(str, kSingleOverflow);
    return false;
  }
  value = static_cast<float>(d);
  return true;
}

double Util::DoubleParse(std::string_view str) {
  double value = 0.0;
  TryDoubleParse(str, value);
  return value;
}

float Util::FloatParse(std::string_view str) {
  float value = 0.0f;
  TryFloatParse(str, value);
  return value;
}

std::string Util::FormatText(std::string_view str, std::initializer_list<std::string_view> args) {
  return netfmt::Composite(str, args);
}

std::string Util::DateText(int year, int month, int day) {
  return netfmt::Composite("{0}-{1}-{2}", {std::to_string(year), std::to_string(month), std::to_string(day)});
}

std::string Util::FloatText(float value) { return netfmt::General(value); }

void Util::SetSprite(engine::ui::Image* image, std::string_view spriteName, std::string_view atlasName,
                     bool setNative) {
  if (!image) return;
  const std::shared_ptr<const SpriteRef> sprite = LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName);
  if (!sprite) {
    Log::Error("Sprite is null " + std::string(atlasName) + "/" + std::string(spriteName));
    image->SetSprite({}, {});
    return;
  }
  image->SetSprite(sprite->atlas, sprite->name);
  if (setNative) {
    image->SetNativeSize([&sprite](std::string_view, std::string_view) { return sprite->size; });
  }
}

}  // namespace game
