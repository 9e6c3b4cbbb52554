#pragma once
// The remote configuration: a document fetched from outside can override the
// switches and multipliers of JsonInfo, the last applied text of each one is
// kept on the device, and a player saved into an experiment group gets that
// group's values over the defaults.
//
// Nothing starts JsonMgr: whoever wires it in calls Init() first, then hands
// the fetched text to ReadyJson() (or a local copy to ReadyJsonTimeOut() when
// the fetch ran out of time) and decides what each switch controls.
//
// The document is outside input. A text larger than 256 KiB, nested deeper
// than 32 levels, not JSON or not a JSON object is refused as a whole with an
// error log and changes nothing.
#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SaveKeys.h"
#include "game/core/Singleton.h"
#include "game/data/JsonInfo.h"

namespace game {

// A value of the document with its path, the member names from the root
// joined by points ("DefaultValues.tip_enable", "ABtests.group_b").
struct JToken {
  std::string path;
  const nlohmann::ordered_json* value = nullptr;  // null: the document has no such member
};

// One setting a document carries: the path it goes to ("DefaultValues.tip_enable")
// and its value as text.
struct ConfigValue {
  std::string path;
  std::string text;
};

// The reading half of the remote configuration: the checks a document must
// pass and the settings it carries, with no save, no log and no player, so a
// document can be read (and fuzzed) on its own. JsonMgr decides which of the
// settings apply and saves them.
class ConfigDocument {
 public:
  // The document, or none with `refusal` saying why it is turned away whole.
  static std::optional<ConfigDocument> Read(std::string_view text, std::string& refusal);

  // Whether the document has a "DefaultValues" member (of any kind).
  bool HasDefaults() const;
  // The members of "DefaultValues" in document order; none unless it is an object.
  std::vector<ConfigValue> Defaults() const;
  // One member of "DefaultValues"; none when it is absent.
  std::optional<ConfigValue> Default(std::string_view name) const;

  // Whether the document has experiment groups ("ABtests", else "ABTests").
  bool HasGroups() const;
  // Whether they are an object, the one form whose groups count.
  bool GroupsAreObject() const;
  // Each group's path ("ABtests.group_b"), in document order.
  std::vector<std::string> GroupPaths() const;
  // The members of the group at `path`, each moved under "DefaultValues" as
  // if the defaults had carried it; none when there is no such group.
  std::optional<std::vector<ConfigValue>> Group(std::string_view path) const;

 private:
  std::shared_ptr<const nlohmann::ordered_json> document_;
};

// How a setting fared against the fields of JsonInfo.
enum class ConfigApply { Applied, Passed, UnknownName, BadText };

// Sets the field a configuration path names (the path with every
// "DefaultValues." taken out) from `text`; `name` is set to that field name.
// A text that does not read for the field's type leaves the field as it was;
// a number text that does not read is also logged, so that needs a Game.
ConfigApply ApplyConfigValue(JsonInfo& info, std::string_view path, std::string_view text, std::string& name);

class JsonMgr : public Singleton<JsonMgr> {
 public:
  static constexpr std::string_view JOIN_ABT_NAME_KEY = SaveKeys::JoinABTName;
  static constexpr std::string_view CUR_KEY = "CurKey";
  static constexpr std::size_t MAX_DOCUMENT_BYTES = 256 * 1024;
  static constexpr int MAX_DOCUMENT_DEPTH = 32;

  // Remembers `callback`, reads the saved group and restores every field from
  // its saved text (the built-in default on a new device).
  void Init(std::function<void()> callback = {});
  // CoverData(key, the text saved for `key`, or `defaultValue`).
  void InitData(std::string_view key, std::string_view defaultValue);
  // Where the last applied text of a configuration path is saved.
  static std::string GetSaveKey(std::string_view key);
  // Applies one value to the field its path names (the path with every
  // "DefaultValues." taken out) and saves the text under the field's path
  // "DefaultValues.<name>". A text that does not parse for the field's type
  // changes and saves nothing.
  void CoverData(std::string_view key, std::string_view value);
  // The text last applied for `key`; "" when none.
  std::string GetValue(std::string_view key) const;
  const JsonInfo& GetJsonInfo() const { return jsonInfo; }

  // Applies a fetched document: its defaults, then the player's group. False
  // (with an error log, nothing changed) when the document is refused.
  bool ReadyJson(std::string_view json);
  // The fetch ran out of time and a local copy stands in: only its "ios_fs"
  // and "ios_rv" defaults are applied. Refused documents as for ReadyJson().
  bool ReadyJsonTimeOut(std::string_view json);

  // CoverData for every member of an object token.
  void SaveJToken(const JToken& token);
  // CoverData for every member of a group, as if it stood in "DefaultValues".
  void SaveABTValue(const JToken& token);
  void ABTGroup(const JToken& token) { SaveABTValue(token); }
  // doneCallBack(token) when the token exists; a log line when it does not.
  void CheckJToken(std::string_view name, const JToken& token, const std::function<void(const JToken&)>& doneCallBack);
  // Draws a group for a newly admitted player. The game chooses none, so only
  // a group name saved earlier selects one.
  std::optional<std::string> RandomAB(const std::vector<std::string>& list) const;

  bool IsJsonRead() const { return isJsonRead_; }
  void SetIsJsonRead(bool value) { isJsonRead_ = value; }
  // The group of the player: "" not decided yet, "Null" outside the
  // experiments, else the group's path ("ABtests.group_b"). Saved on write.
  const std::string& JoinABTName() const { return m_abtName; }
  void SetJoinABTName(std::string value);

  JsonInfo jsonInfo;
  std::function<void()> callback;

 private:
  void ApplyGroups(const ConfigDocument& document);
  void SaveValues(const std::vector<ConfigValue>& values);
  void RunCallback();

  bool isJsonRead_ = false;
  std::string m_abtName;
};

}  // namespace game
