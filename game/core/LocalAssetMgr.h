#pragma once
// Turns the short names the game uses into resources of the packaged assets:
// tables, window and scene templates, sprites and sounds. Every loader logs
// its own line when the resource is not there and gives back none; the
// caller goes on without it (a window is not shown, a sprite stays empty, a
// sound is silent).
//
// The manager also owns the game's template reader: the registry of
// component types every template may use and the library that keeps each
// template read. The engine's scene, interface and physics types (the
// physics ones made in the Game's world) are there from the start; each
// game behaviour is added by name where it is written (RegisterBehaviour),
// before the first template naming it is read: a template read with a type
// unknown counts as faulty, and stays so.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/res/Template.h"
#include "engine/ui/Image.h"
#include "game/core/Singleton.h"

namespace game {

// A text resource as the table reader receives it: its name (the file name
// without folder and extension, "floor") and its whole text.
struct TextAsset {
  std::string name;
  std::string text;
};

// A sprite of an atlas: the file that defines it, and its size in pixels
// when the file gives one. Sprite files are JSON ("Atlas/Common/coin" is
// Atlas/Common/coin.sprite.json); the renderer reads the drawing itself from
// them, this needs only {"size": [width, height]}, which may be left out.
struct SpriteRef {
  std::string atlas;
  std::string name;
  std::filesystem::path file;
  std::optional<glm::vec2> size;
};

class LocalAssetMgr : public Singleton<LocalAssetMgr> {
 public:
  static constexpr std::string_view basic_ui = "ui/";
  static constexpr std::string_view basic_refdata = "refdata/";
  static constexpr std::string_view basic_music = "Sound/";
  static constexpr std::string_view kSpriteExtension = ".sprite.json";
  static constexpr std::string_view kSoundExtension = ".wav";

  LocalAssetMgr();

  // Receives the asset, or nullptr when there is none; only valid during the call.
  using RefDataCallback = std::function<void(const TextAsset*)>;

  // Reads "refdata/" + `name` (a ".txt" file) and hands it to `callback` at
  // once. A missing table is logged and the callback still runs, with
  // nullptr, so the loader's bookkeeping never waits for it.
  void Load_RefData(std::string_view name, const RefDataCallback& callback);

  // Templates: windows ("ui/Win_" + name), interface pieces ("ui/Prefab/" +
  // name) and scene pieces ("Prefab/" + name), each read once. A faulty
  // template counts as missing (the reader has logged its fault).
  std::shared_ptr<const engine::Template> Load_UI(std::string_view name);
  std::shared_ptr<const engine::Template> Load_UIPrefab(std::string_view name);
  std::shared_ptr<const engine::Template> Load_Prefab(std::string_view name);

  // "Atlas/" + pack + "/" + name.
  std::shared_ptr<const SpriteRef> Load_UISprite(std::string_view pack, std::string_view name);

  // "Sound/" + name, a WAV file (".wav" may be left out).
  std::shared_ptr<const engine::AudioClip> Load_Music(std::string_view name);

  // A game behaviour templates may name; false (the first one stays) when
  // the name is taken.
  bool RegisterBehaviour(std::string name, engine::ComponentFactory factory) {
    return registry_.Register(std::move(name), std::move(factory));
  }
  // One with no fields, made with its default constructor.
  template <class T>
  bool RegisterBehaviour(std::string name) {
    return registry_.Register<T>(std::move(name));
  }

  engine::ComponentRegistry& Registry() { return registry_; }
  engine::TemplateLibrary& Templates() { return templates_; }
  // Sprite sizes for Image::SetNativeSize and the interface root; logs
  // nothing for a sprite that is not there.
  engine::ui::SpriteSizeLookup SpriteSizes();

 private:
  std::shared_ptr<const engine::Template> LoadTemplate(const std::string& path, std::string_view failure);
  std::shared_ptr<const SpriteRef> FindSprite(std::string_view pack, std::string_view name);

  engine::ComponentRegistry registry_;
  engine::TemplateLibrary templates_;
  std::map<std::string, std::shared_ptr<const SpriteRef>, std::less<>> sprites_;
  std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> clips_;
};

}  // namespace game
