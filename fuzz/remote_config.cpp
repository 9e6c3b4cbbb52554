// Any bytes as a remote configuration document, read the way the game reads
// one but without a save: nothing in it may crash, hang or read out of
// bounds, a refusal always says why, every group the document lists can be
// found by its path, and whatever the settings set is what the next start
// restores from their saved texts.
//
// The first byte picks the player's group and whether the document stands in
// for a fetch that ran out of time (only its ad entries apply).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "fuzz/QuietGame.h"
#include "game/core/Game.h"
#include "game/data/JsonInfo.h"
#include "game/data/JsonMgr.h"

namespace {

using namespace game;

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

// The settings the game would apply from `document` for this mode.
std::vector<ConfigValue> Settings(const ConfigDocument& document, std::uint8_t mode) {
  std::vector<ConfigValue> values;
  if ((mode & 4) != 0) {
    for (std::string_view name : {std::string_view("ios_fs"), std::string_view("ios_rv")}) {
      if (auto value = document.Default(name)) values.push_back(std::move(*value));
    }
    return values;
  }
  values = document.Defaults();
  const std::vector<std::string> paths = document.GroupPaths();
  // Either a fixed group name or the document's own first group.
  const std::string group = (mode & 8) != 0 && !paths.empty() ? paths.front() : std::string(kGroups[mode & 3]);
  if (auto groupValues = document.Group(group)) values.insert(values.end(), groupValues->begin(), groupValues->end());
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)fuzz::QuietGame();
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::string refusal;
  const std::optional<ConfigDocument> document = ConfigDocument::Read(text, refusal);
  if (!document) {
    if (refusal.empty()) std::abort();
    return 0;
  }
  for (const std::string& path : document->GroupPaths()) {
    if (!document->Group(path)) std::abort();
  }

  JsonInfo applied;
  std::map<std::string, std::string> saved;  // field name to its last applied text
  for (const ConfigValue& value : Settings(*document, mode)) {
    std::string name;
    if (ApplyConfigValue(applied, value.path, value.text, name) == ConfigApply::Applied) saved[name] = value.text;
  }
  // The next start: each field from its saved text, else its built-in one.
  JsonInfo restored;
  for (const JsonInfoField& field : JsonInfoFields()) {
    const auto it = saved.find(std::string(field.name));
    const std::string_view fieldText = it != saved.end() ? std::string_view(it->second) : field.defaultText;
    std::string name;
    ApplyConfigValue(restored, "DefaultValues." + std::string(field.name), fieldText, name);
  }
  if (!SameInfo(applied, restored)) std::abort();
  return 0;
}
