#pragma once
// Turns the short names the game uses into paths of the packaged resources.
// Only the table texts are read here so far; the other loaders join when their
// kinds of resource (templates, sprites, sounds) exist.
#include <functional>
#include <string>
#include <string_view>

#include "game/core/Singleton.h"

namespace game {

// A text resource as the table reader receives it: its name (the file name
// without folder and extension, "floor") and its whole text.
struct TextAsset {
  std::string name;
  std::string text;
};

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
 public:
  static constexpr std::string_view basic_ui = "ui/";
  static constexpr std::string_view basic_refdata = "refdata/";
  static constexpr std::string_view basic_music = "Sound/";

  // Receives the asset, or nullptr when there is none; only valid during the call.
  using RefDataCallback = std::function<void(const TextAsset*)>;

  // Reads "refdata/" + `name` (a ".txt" file) and hands it to `callback` at
  // once. A missing table is logged and the callback still runs, with
  // nullptr, so the loader's bookkeeping never waits for it.
  void Load_RefData(std::string_view name, const RefDataCallback& callback);
};

}  // namespace game
