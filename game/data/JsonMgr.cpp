#include "game/data/JsonMgr.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "game/core/LocalSave.h"
#include "game/core/Log.h"
#include "game/core/NetFormat.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kDefaultValues = "DefaultValues";
constexpr std::string_view kDefaultValuesDot = "DefaultValues.";
constexpr std::string_view kNotInExperiments = "Null";

// Builds the document in the one pass that checks it: stops at the first
// container nested deeper than the limit, so a hostile document is turned
// away having built no more than its first levels. The library's own builder
// does the rest; sax_parse calls these by the static type, so hiding its
// container events is enough.
class ShallowDocumentBuilder final : public nlohmann::detail::json_sax_dom_parser<Json> {
  using Builder = nlohmann::detail::json_sax_dom_parser<Json>;

 public:
  explicit ShallowDocumentBuilder(Json& document) : Builder(document, false) {}

  bool tooDeep = false;

  bool start_object(std::size_t elements) { return Enter() && Builder::start_object(elements); }
  bool end_object() {
    --depth_;
    return Builder::end_object();
  }
  bool start_array(std::size_t elements) { return Enter() && Builder::start_array(elements); }
  bool end_array() {
    --depth_;
    return Builder::end_array();
  }

 private:
  bool Enter() {
    if (++depth_ <= JsonMgr::MAX_DOCUMENT_DEPTH) return true;
    tooDeep = true;
    return false;
  }
  int depth_ = 0;
};

// The document as an object, or none with `refusal` saying why.
std::shared_ptr<const Json> ParseDocument(std::string_view text, std::string& refusal) {
  if (text.size() > JsonMgr::MAX_DOCUMENT_BYTES) {
    refusal = "【JsonMgr】Refused: the document has " + std::to_string(text.size()) + " bytes, more than " +
              std::to_string(JsonMgr::MAX_DOCUMENT_BYTES);
    return nullptr;
  }
  auto document = std::make_shared<Json>();
  ShallowDocumentBuilder builder(*document);
  if (!Json::sax_parse(text, &builder) || builder.is_errored()) {
    refusal = builder.tooDeep ? "【JsonMgr】Refused: the document is nested deeper than " +
                                    std::to_string(JsonMgr::MAX_DOCUMENT_DEPTH) + " levels"
                              : std::string("【JsonMgr】Refused: the document is not JSON");
    return nullptr;
  }
  if (!document->is_object()) {
    refusal = "【JsonMgr】Refused: the document is not a JSON object";
    return nullptr;
  }
  return document;
}

JToken Member(const JToken& parent, std::string_view name) {
  JToken out;
  out.path = parent.path.empty() ? std::string(name) : parent.path + "." + std::string(name);
  if (parent.value && parent.value->is_object()) {
    const auto it = parent.value->find(std::string(name));
    if (it != parent.value->end()) out.value = &*it;
  }
  return out;
}

// A value as its text: strings as they are, booleans as "True"/"False",
// numbers in the general format, null as "", containers as compact JSON.
std::string ValueText(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return value.get_ref<const std::string&>();
    case Json::value_t::boolean:
      return value.get<bool>() ? "True" : "False";
    case Json::value_t::number_integer:
      return std::to_string(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return std::to_string(value.get<std::uint64_t>());
    case Json::value_t::number_float:
      return netfmt::General(value.get<double>());
    case Json::value_t::null:
      return "";
    default:
      return value.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t at = 0;
  for (std::size_t hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, at)) {
    out.append(text.substr(at, hit - at)).append(to);
    at = hit + from.size();
  }
  out.append(text.substr(at));
  return out;
}

// The members of an object token as settings; a group's members are moved
// from the group's path to "DefaultValues".
std::vector<ConfigValue> MembersOf(const JToken& token, bool asGroup) {
  std::vector<ConfigValue> out;
  if (!token.value || !token.value->is_object()) return out;
  for (const auto& [name, value] : token.value->items()) {
    std::string path = Member(token, name).path;
    if (asGroup) path = ReplaceAll(path, token.path, kDefaultValues);
    out.push_back({std::move(path), ValueText(value)});
  }
  return out;
}

JToken Groups(const Json& document) {
  const JToken root{"", &document};
  JToken groups = Member(root, "ABtests");
  return groups.value ? groups : Member(root, "ABTests");
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i]) return false;
  }
  return true;
}

// One text read for a field of each type; false leaves `out` as it was.
bool ParseField(std::string_view text, float& out) {
  float value = 0.0f;
  if (!Util::TryFloatParse(text, value)) return false;
  out = value;
  return true;
}
// "true" or "false" in any case, with white space around allowed as for the
// numbers.
bool ParseField(std::string_view text, bool& out) {
  const std::size_t first = text.find_first_not_of(" \t\n\r\f\v");
  text = first == std::string_view::npos ? std::string_view() : text.substr(first);
  text = text.substr(0, text.find_last_not_of(" \t\n\r\f\v") + 1);
  if (EqualsIgnoringCase(text, "true")) {
    out = true;
    return true;
  }
  if (EqualsIgnoringCase(text, "false")) {
    out = false;
    return true;
  }
  return false;
}
bool ParseField(std::string_view text, std::int32_t& out) {
  const auto value = netfmt::ParseInt64(text);
  if (!value || *value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max())
    return false;
  out = static_cast<std::int32_t>(*value);
  return true;
}
bool ParseField(std::string_view text, std::string& out) {
  out = std::string(text);
  return true;
}

}  // namespace

std::optional<ConfigDocument> ConfigDocument::Read(std::string_view text, std::string& refusal) {
  ConfigDocument read;
  read.document_ = ParseDocument(text, refusal);
  if (!read.document_) return std::nullopt;
  return read;
}

bool ConfigDocument::HasDefaults() const {
  return Member(JToken{"", document_.get()}, kDefaultValues).value != nullptr;
}

std::vector<ConfigValue> ConfigDocument::Defaults() const {
  return MembersOf(Member(JToken{"", document_.get()}, kDefaultValues), false);
}

std::optional<ConfigValue> ConfigDocument::Default(std::string_view name) const {
  const JToken token = Member(Member(JToken{"", document_.get()}, kDefaultValues), name);
  if (!token.value) return std::nullopt;
  return ConfigValue{token.path, ValueText(*token.value)};
}

bool ConfigDocument::HasGroups() const { return Groups(*document_).value != nullptr; }

bool ConfigDocument::GroupsAreObject() const {
  const JToken groups = Groups(*document_);
  return groups.value && groups.value->is_object();
}

std::vector<std::string> ConfigDocument::GroupPaths() const {
  std::vector<std::string> paths;
  const JToken groups = Groups(*document_);
  if (!groups.value || !groups.value->is_object()) return paths;
  for (const auto& [name, group] : groups.value->items()) paths.push_back(Member(groups, name).path);
  return paths;
}

std::optional<std::vector<ConfigValue>> ConfigDocument::Group(std::string_view path) const {
  const JToken groups = Groups(*document_);
  if (!groups.value || !groups.value->is_object()) return std::nullopt;
  for (const auto& [name, group] : groups.value->items()) {
    const JToken token = Member(groups, name);
    if (token.path == path) return MembersOf(token, true);
  }
  return std::nullopt;
}

ConfigApply ApplyConfigValue(JsonInfo& info, std::string_view path, std::string_view text, std::string& name) {
  name = ReplaceAll(path, kDefaultValuesDot, "");
  // Documents carry a panel size the game has no switch for; it is passed
  // over without the unknown-name log.
  if (name == "panel_size") return ConfigApply::Passed;
  const JsonInfoField* field = FindJsonInfoField(name);
  if (!field) return ConfigApply::UnknownName;
  const bool applied = std::visit(
      [&](auto member) {
        auto parsed = info.*member;
        if (!ParseField(text, parsed)) return false;
        info.*member = std::move(parsed);
        return true;
      },
      field->member);
  return applied ? ConfigApply::Applied : ConfigApply::BadText;
}

void JsonMgr::Init(std::function<void()> callback_) {
  callback = std::move(callback_);
  isJsonRead_ = false;
  m_abtName = LocalSave::GetString(JOIN_ABT_NAME_KEY, "");
  for (const JsonInfoField& field : JsonInfoFields()) {
    InitData(std::string(kDefaultValuesDot).append(field.name), field.defaultText);
  }
}

void JsonMgr::InitData(std::string_view key, std::string_view defaultValue) {
  CoverData(key, LocalSave::GetString(GetSaveKey(key), defaultValue));
}

std::string JsonMgr::GetSaveKey(std::string_view key) { return SaveKeys::ConfigCurKey(key); }

void JsonMgr::CoverData(std::string_view key, std::string_view value) {
  std::string name;
  const ConfigApply result = ApplyConfigValue(jsonInfo, key, value, name);
  if (result == ConfigApply::UnknownName) Log::Info("Can't find key: " + name);
  // Saved under the field's own path, however the document spelt it: the
  // next Init() reads only that one, and odd spellings from outside must not
  // pile up keys in the save.
  if (result == ConfigApply::Applied) LocalSave::SetString(GetSaveKey(std::string(kDefaultValuesDot).append(name)), value);
}

std::string JsonMgr::GetValue(std::string_view key) const { return LocalSave::GetString(GetSaveKey(key), ""); }

bool JsonMgr::ReadyJson(std::string_view json) {
  Log::Info("【JsonMgr】Read");
  std::string refusal;
  const std::optional<ConfigDocument> document = ConfigDocument::Read(json, refusal);
  if (!document) {
    Log::Error(refusal);
    return false;
  }
  if (document->HasDefaults()) {
    SaveValues(document->Defaults());
  } else {
    Log::Info("JSON:Not found value---" + std::string(kDefaultValues));
  }

  if (m_abtName == kNotInExperiments) return true;
  if (m_abtName.empty()) {
    const int r = ToolMgr::RangeWithMax(0, 99);
    if (jsonInfo.AB_test_users < static_cast<float>(r + 1)) {
      SetJoinABTName(std::string(kNotInExperiments));
      Log::Info("can't Join");
      return true;
    }
  }
  ApplyGroups(*document);
  return true;
}

void JsonMgr::ApplyGroups(const ConfigDocument& document) {
  if (!document.HasGroups()) {
    Log::Warning("JSON:Not Found---ABtests");
    return;
  }
  if (document.GroupsAreObject()) {
    if (m_abtName.empty()) {
      if (std::optional<std::string> pick = RandomAB(document.GroupPaths())) SetJoinABTName(std::move(*pick));
    }
    if (const auto values = document.Group(m_abtName)) {
      SaveValues(*values);
      RunCallback();
      return;
    }
  }
  RunCallback();
}

bool JsonMgr::ReadyJsonTimeOut(std::string_view json) {
  Log::Info("【JsonMgr】OutTime");
  std::string refusal;
  const std::optional<ConfigDocument> document = ConfigDocument::Read(json, refusal);
  if (!document) {
    Log::Error(refusal);
    return false;
  }
  for (std::string_view name : {std::string_view("ios_fs"), std::string_view("ios_rv")}) {
    if (const std::optional<ConfigValue> value = document->Default(name)) {
      CoverData(value->path, value->text);
    } else {
      Log::Info("JSON:Not found value---" + std::string(name));
    }
  }
  return true;
}

void JsonMgr::SaveValues(const std::vector<ConfigValue>& values) {
  for (const ConfigValue& value : values) CoverData(value.path, value.text);
}

void JsonMgr::SaveJToken(const JToken& token) { SaveValues(MembersOf(token, false)); }

void JsonMgr::SaveABTValue(const JToken& token) { SaveValues(MembersOf(token, true)); }

void JsonMgr::CheckJToken(std::string_view name, const JToken& token,
                          const std::function<void(const JToken&)>& doneCallBack) {
  if (!token.value) {
    Log::Info("JSON:Not found value---" + std::string(name));
    return;
  }
  if (doneCallBack) doneCallBack(token);
}

std::optional<std::string> JsonMgr::RandomAB(const std::vector<std::string>&) const { return std::nullopt; }

void JsonMgr::SetJoinABTName(std::string value) {
  m_abtName = std::move(value);
  LocalSave::SetString(JOIN_ABT_NAME_KEY, m_abtName);
}

void JsonMgr::RunCallback() {
  // A copy: the callback may call Init() and replace itself while it runs.
  const std::function<void()> done = callback;
  if (done) done();
}

}  // namespace game
