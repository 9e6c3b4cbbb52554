#include "game/data/LocalAssetMgr.h"

#include "game/core/Log.h"

namespace game {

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
  TextAsset asset{std::string(slash == std::string_view::npos ? name : name.substr(slash + 1)), std::move(*text)};
  if (callback) callback(&asset);
}

}  // namespace game
