// Any bytes as a remote configuration document. The document comes from
// outside; nothing in it may crash, hang or read out of bounds, a refused
// document must leave every saved switch as it was, and whatever an accepted
// one applies must be what the next start restores from the save.
//
// The first byte picks the player's saved group and which entry point reads
// the rest, so the group step is reached with every kind of player.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/Clock.h"
#include "engine/base/ScratchDir.h"
#include "game/core/Game.h"
#include "game/core/LocalSave.h"
#include "game/data/JsonInfo.h"
#include "game/data/JsonMgr.h"

namespace {

using namespace game;


// A fresh Game for each input (see table_reader.cpp for why).
std::unique_ptr<Game> MakeGame(const std::filesystem::path& dir) { return Game::Headless({dir, dir}); }

std::map<std::string, std::string> SavedState() {
  std::map<std::string, std::string> state;
  for (const JsonInfoField& field : JsonInfoFields()) {
    const std::string path = "DefaultValues." + std::string(field.name);
    state[path] = LocalSave::GetString(JsonMgr::GetSaveKey(path), "<absent>");
  }
  state["JoinABTName"] = LocalSave::GetString("JoinABTName", "<absent>");
  return state;
}

// Field by field, a NaN equal to a NaN.
bool SameInfo(const JsonInfo& a, const JsonInfo& b) {
  for (const JsonInfoField& field : JsonInfoFields()) {
    const bool same = std::visit(
        [&](auto member) {
          using T = std::decay_t<decltype(a.*member)>;
          if constexpr (std::is_same_v<T, float>) {
            if (std::isnan(a.*member) && std::isnan(b.*member)) return true;
          }
          return a.*member == b.*member;
        },
        field.member);
    if (!same) return false;
  }
  return true;
}

constexpr std::string_view kGroups[] = {"", "Null", "ABtests.a", "ABTests.b"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::ScratchDir dir;
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::unique_ptr<Game> g = MakeGame(dir.Path());
  LocalSave::DeleteAll();
  LocalSave::SetString("JoinABTName", kGroups[mode & 3]);
  JsonMgr& mgr = JsonMgr::Instance();
  int callbacks = 0;
  mgr.Init([&callbacks] { ++callbacks; });

  const auto before = SavedState();
  const JsonInfo infoBefore = mgr.GetJsonInfo();
  const bool timeOut = (mode & 4) != 0;
  const bool accepted = timeOut ? mgr.ReadyJsonTimeOut(text) : mgr.ReadyJson(text);

  if (!accepted) {
    if (SavedState() != before || !SameInfo(mgr.GetJsonInfo(), infoBefore) || callbacks != 0) std::abort();
    return 0;
  }
  if (callbacks > 1 || (timeOut && callbacks != 0)) std::abort();
  // What was applied is what the next start reads back.
  const JsonInfo applied = mgr.GetJsonInfo();
  mgr.jsonInfo = JsonInfo();
  mgr.Init();
  if (!SameInfo(mgr.GetJsonInfo(), applied)) std::abort();
  return 0;
}
