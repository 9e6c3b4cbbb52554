#pragma once
// Shared helpers of the screens and the economy: the one abbreviation rule
// every amount on screen goes through ("1.23K"), countdown texts, bounded
// random integers, the integer easing of counting-up texts, colour texts,
// and the conversions from screen pixels and world points to interface units.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Singleton.h"
#include "game/core/Types.h"

namespace engine {
class Camera;
}

namespace game {

enum class NumberNotation : std::int32_t;  // SettingsMgr.h

class ToolMgr : public Singleton<ToolMgr> {
 public:
  // The interface is laid out for this size and scaled to the screen's width.
  static constexpr Vec2 windowScale{750.0f, 1334.0f};
  // One world unit of the camera canvas in reference pixels. The flying
  // icons' numbers (a 0.75 burst, 5 units a second) are in the units of an
  // interface drawn by a camera of orthographic size 5, whose 10-unit view
  // spans the 1334-pixel reference height; our interface is laid out in
  // reference pixels, so those numbers are multiplied by this (a 100-pixel
  // burst, 667 pixels a second) rather than read as pixels.
  static constexpr float kCanvasUnit = windowScale.y / 10.0f;

  ToolMgr();

  // The reference height for the actual screen's proportions
  // (750 / screen width × screen height), taken once when ToolMgr is made.
  const float curWindowScaleY;

  // `num` divided by 1000 until below 10^unitCount, at most two decimals,
  // trailing zeros dropped, followed by the unit of the number of divisions.
  // That is the letters notation; the player's choice of another one
  // (SettingsMgr) writes amounts from 10^unitCount up in its own form
  // (Notation.h). Every amount on screen comes through here.
  static std::string ACNum(double num, bool getFloat = false, int unitCount = 3);
  // The same in a notation given, whatever the player chose.
  static std::string ACNumIn(NumberNotation notation, double num, bool getFloat = false, int unitCount = 3);
  // Unit n (n ≥ 1) of the units list; "" for n ≤ 0 and for n not less than
  // the list's length.
  static std::string GetUnit(int n);
  // Like ACNum but always a whole number ("0" format) before the unit; the
  // other notations write it as ACNum does.
  static std::string ACNumToRound(double num, int unitCount = 3);
  static std::string ACNumToRoundIn(NumberNotation notation, double num, int unitCount = 3);
  // "mm:ss" of a countdown; minutes are not capped at 59. "--:--" for 0
  // unless `containZero`.
  static std::string GetTimeDesc(double second, bool containZero = false);

  // Uniform integers from the Game's random source: max included / excluded.
  static int RangeWithMax(int min, int max);
  static int Range(int min, int max);

  // a at t ≤ 0, b at t ≥ 1, else a + (b − a) × t in single precision,
  // truncated toward zero.
  static int Lerp(int a, int b, float t);
  static std::int64_t Lerp(std::int64_t a, std::int64_t b, float t);

  // "#RRGGBB", "#RRGGBBAA", the short "#RGB"/"#RGBA" forms, or a colour name;
  // anything else logs an error and gives a colour of all zeros.
  static Color HexToColor(std::string_view hex);

  // Screen pixels to interface units with the origin at the screen centre.
  static Vec2 ScreenToUI(Vec2 screenPos);
  // Where a world point shows in interface units: the camera's screen pixel
  // of `pos`, through ScreenToUI, with z = 0 (hints and flying icons that
  // start over something in the tower).
  static Vec3 WorldPosToUI(Vec3 pos, const engine::Camera& camera);
  // `pos` turned around `centerPos` by `angle` degrees, in the x–y plane or,
  // with `yAxis`, in the x–z plane.
  static Vec3 GetRotPos(Vec3 pos, Vec3 centerPos, float angle, bool yAxis);

  // Calls `callBack` (when set) once `delayTime` seconds of game time have
  // passed. It cannot be cancelled.
  static void DelayCallBack(std::function<void()> callBack, float delayTime);

  // The unit texts, unit n being element n − 1; filled from the units table.
  void SetUnitTexts(std::vector<std::string> units) { units_ = std::move(units); }
  const std::vector<std::string>& UnitTexts() const { return units_; }

 private:
  static std::string LettersNum(double num, bool getFloat, int unitCount);
  static std::string LettersRound(double num, int unitCount);

  std::vector<std::string> units_;
};

}  // namespace game
