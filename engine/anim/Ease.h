#pragma once
// Easing curves by the names tween libraries use ("OutBack", "InOutQuad"),
// so timings authored elsewhere read the same here.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The eased progress for `t` in 0..1 (clamped). Exactly 0 at t = 0 and 1 at
// t = 1 for every curve, so a finished tween lands on its target; back and
// elastic curves leave 0..1 in between.
float Evaluate(Ease ease, float t);

std::string_view EaseName(Ease ease);
// For templates and tables: the curve named as EaseName spells it.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
