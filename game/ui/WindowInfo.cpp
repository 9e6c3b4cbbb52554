/*
 * Turns a window template's fields into one settings value, starting from the struct's defaults,
 * and returns a builder that copies that value onto each node it is run on.
 */
#include "game/ui/WindowInfo.h"

#include "game/core/LocalAssetMgr.h"

namespace game {

namespace {

engine::ComponentBuilder WindowInfoFactory(engine::ComponentFields& f) {
  WindowSettings s;
  // The names follow the enum's numeric order, so "Tips", third here, stands for value 2; both
  // lists must change together.
  s.windowType = f.Enum("windowType", s.windowType, {"Normal", "Modal", "Tips", "System"});
  s.openAnimType = f.Enum("openAnimType", s.openAnimType, {"None", "Position", "Scale", "Alpha", "ScaleAndAlpha", "Custom"});
  s.closeAnimType = f.Enum("closeAnimType", s.closeAnimType, {"None", "Position", "Scale", "Alpha", "ScaleAndAlpha", "Custom"});
  s.animTime = f.Float("animTime", s.animTime);
  s.closeOnEmpty = f.Bool("closeOnEmpty", s.closeOnEmpty);
  s.mask = f.Bool("mask", s.mask);
  s.defaultPos = f.Vec3("defaultPos", s.defaultPos);
  s.openPos = f.Vec3("openPos", s.openPos);
  s.group = f.Int("group", s.group);
  // Zero passes; only a negative time is reported.
  if (s.animTime < 0.0f) f.Fail("animTime", "must not be negative");
  return [s](engine::Node& node) {
    auto* info = node.AddComponent<WindowInfo>();
    // Assigns the settings base alone, leaving the component part untouched.
    static_cast<WindowSettings&>(*info) = s;
  };
}

}  // namespace

void WindowInfo::Register(LocalAssetMgr& assets) { assets.RegisterBehaviour(kTypeName, WindowInfoFactory); }

}  // namespace game
