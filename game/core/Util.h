#pragma once
// Tolerant number parsing for saved amounts, the text forms the widgets are
// given, and the lookups every window and panel finds its controls with.
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/Node.h"

namespace engine::ui {
class Image;
}

namespace game {

class Util {
 public:
  // Parses as the "en-US" culture does (".", "," groups, exponent, white
  // space around). On failure `value` is 0, the error is logged as
  // `str + " Error:" + why`, and false comes back.
  static bool TryDoubleParse(std::string_view str, double& value);
  static bool TryFloatParse(std::string_view str, float& value);
  // The parsed value, or 0 (with the error logged).
  static double DoubleParse(std::string_view str);
  static float FloatParse(std::string_view str);

  // `str` with its "{0}", "{1}", ... filled from `args`.
  static std::string FormatText(std::string_view str, std::initializer_list<std::string_view> args);
  // A date as "year-month-day" without leading zeros: 2024-5-7.
  static std::string DateText(int year, int month, int day);
  // A float in the general format (7 significant digits).
  static std::string FloatText(float value);

  // The component T of the descendant of `obj` at the slash-separated
  // `path` of child names ("Root/BG/btnClose"); nullptr when there is no
  // such descendant or it has no T. T = engine::Node gives the node itself.
  template <class T>
  static T* GetChildControl(const engine::Node* obj, std::string_view path) {
    engine::Node* child = obj ? obj->Find(path) : nullptr;
    if constexpr (std::is_same_v<T, engine::Node>) {
      return child;
    } else {
      return child ? child->GetComponent<T>() : nullptr;
    }
  }

  // The node's T, added first when it has none.
  template <class T>
  static T* AddMissingComponent(engine::Node* obj) {
    if (!obj) return nullptr;
    if (T* found = obj->GetComponent<T>()) return found;
    return obj->AddComponent<T>();
  }

  // Gives `image` the sprite `spriteName` of the atlas `atlasName`, or no
  // sprite when it cannot be loaded (logged as "Sprite is null atlas/name"
  // after the loader's own line). With `setNative` the image takes the
  // sprite's pixel size, when the sprite gives one. Nothing without an image.
  static void SetSprite(engine::ui::Image* image, std::string_view spriteName, std::string_view atlasName,
                        bool setNative);
};

}  // namespace game
