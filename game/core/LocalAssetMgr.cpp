/*
 * Builds a full asset path from each short name, reads it through the current Game's resources,
 * and has the Load functions log an error when nothing usable comes back. Templates share one
 * helper in front of the template library, while sprites and sounds are kept in maps keyed by path
 * once they load. The constructor fills the component registry before any template is read, and
 * gives the interface types a size lookup that leads back into the sprite cache here.
 */
#include "game/core/LocalAssetMgr.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsTemplates.h"
#include "engine/res/TemplateTypes.h"
#include "engine/ui/UiTemplates.h"
#include "game/core/Log.h"
#include "game/core/Util.h"

namespace game {

namespace {

// The pixel size a sprite file gives, if it gives one.
std::optional<glm::vec2> SpriteSize(const std::string& text) {
  // With exceptions turned off, broken JSON comes back as a discarded value, which is not an
  // object, so the next check turns it away too.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  const auto it = doc.find("size");
  if (it == doc.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    return std::nullopt;
  const glm::vec2 size((*it)[0].get<float>(), (*it)[1].get<float>());
  // Both sides must be above zero: [64, 32] is a size, [64, 0] counts as none given.
  if (!(size.x > 0.0f && size.y > 0.0f)) return std::nullopt;
  return size;
}

}  // namespace

// The registry is declared before the template library in the class, so it is already built when
// the library receives it here; keep that order.
LocalAssetMgr::LocalAssetMgr()
    : templates_(Game::Current().Res(), registry_, Game::Current().Log()) {
  engine::RegisterSceneComponents(registry_, &Game::Current().Clock());
  engine::ui::RegisterUiComponents(registry_, SpriteSizes());
  // Bodies and colliders of every instance go into the Game's one world,
  // which outlives the scene that holds them.
  engine::RegisterPhysicsComponents(registry_, Game::Current().Physics());
}

void LocalAssetMgr::Load_RefData(std::string_view name, const RefDataCallback& callback) {
  const std::string path = std::string(basic_refdata) + std::string(name);
  std::optional<std::string> text = Game::Current().Res().ReadText(path, {".txt"});
  if (!text) {
    Log::Error("Failed Load_RefData from " + path);
    if (callback) callback(nullptr);
    return;
  }
  // The asset's name is its last path part, as the reader's messages show it.
  const std::size_t slash = name.find_last_of('/');
  // Only the part after the last slash is kept, so "a/floor" and "floor" both give an asset named
  // "floor".
  TextAsset asset{std::string(slash == std::string_view::npos ? name : name.substr(slash + 1)), std::move(*text)};
  if (callback) callback(&asset);
}

std::shared_ptr<const engine::Template> LocalAssetMgr::LoadTemplate(const std::string& path,
                                                                    std::string_view failure) {
  auto loaded = templates_.Load(path);
  // The path is glued straight onto `failure`, so each caller's text ends with its own space.
  if (!loaded) Log::Error(std::string(failure) + path);
  return loaded;
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_UI(std::string_view name) {
  return LoadTemplate(std::string(basic_ui) + "Win_" + std::string(name), "Failed UIPrb_Local from ");
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_UIPrefab(std::string_view name) {
  return LoadTemplate(std::string(basic_ui) + "Prefab/" + std::string(name), "Failed Load_UIPrefab from ");
}

// Scene pieces have always been reported in the interface pieces' words.
std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Prefab(std::string_view name) {
  return LoadTemplate("Prefab/" + std::string(name), "Failed Load_UIPrefab from ");
}

std::shared_ptr<const SpriteRef> LocalAssetMgr::FindSprite(std::string_view pack, std::string_view name) {
  const std::string path = Util::FormatText("Atlas/{0}/{1}", {pack, name});
  if (const auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  const engine::Resources& res = Game::Current().Res();
  const auto file = res.Locate(path, {kSpriteExtension});
  // A miss is not remembered: the next call for the same path looks for the file again, so a
  // sprite that appears later is found.
  if (!file) return nullptr;
  const std::optional<std::string> text = res.ReadText(path, {kSpriteExtension});
  // A file without a usable size still makes a sprite, with `size` empty, and is cached like the
  // others.
  auto sprite = std::make_shared<const SpriteRef>(
      SpriteRef{std::string(pack), std::string(name), *file, text ? SpriteSize(*text) : std::nullopt});
  sprites_.emplace(path, sprite);
  return sprite;
}

std::shared_ptr<const SpriteRef> LocalAssetMgr::Load_UISprite(std::string_view pack, std::string_view name) {
  auto sprite = FindSprite(pack, name);
  if (!sprite) Log::Error("Load_UISprite: sprite = " + Util::FormatText("Atlas/{0}/{1}", {pack, name}) + ", failed!");
  return sprite;
}

engine::ui::SpriteSizeLookup LocalAssetMgr::SpriteSizes() {
  // The lookup holds a bare pointer to this manager, so it must not be called after the manager is
  // gone.
  return [this](std::string_view atlas, std::string_view sprite) -> std::optional<glm::vec2> {
    if (atlas.empty() || sprite.empty()) return std::nullopt;
    const auto found = FindSprite(atlas, sprite);
    return found ? found->size : std::nullopt;
  };
}

std::shared_ptr<const engine::AudioClip> LocalAssetMgr::Load_Music(std::string_view name) {
  const std::string path = std::string(basic_music) + std::string(name);
  if (const auto it = clips_.find(path); it != clips_.end()) return it->second;
  const std::optional<std::string> bytes = Game::Current().Res().ReadText(path, {kSoundExtension});
  std::shared_ptr<const engine::AudioClip> clip;
  if (bytes) {
    std::string why;
    clip = engine::AudioClip::FromWav(path, std::vector<std::uint8_t>(bytes->begin(), bytes->end()), &why);
    // A file that is there but cannot be decoded logs this warning with the reason, then the
    // general error below as well.
    if (!clip) Log::Warning(path + " is not a sound we can play: " + why);
  }
  if (!clip) {
    Log::Error("Failed Load_Music from " + path);
    return nullptr;
  }
  // Only decoded clips reach the map, so a failed sound is read and logged again on each request.
  clips_.emplace(path, clip);
  return clip;
}

}  // namespace game
