#include "game/services/SDKBundle.h"

#include <cmath>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "game/core/Game.h"
#include "game/core/Log.h"
#include "game/core/NetFormat.h"
#include "game/core/Singleton.h"

namespace game {

namespace {

constexpr std::uintmax_t kMaxSettingsBytes = 64 * 1024;
constexpr float kMaxInterstitialInterval = 86400.0f;
constexpr std::size_t kMaxUnitIdLength = 200;
constexpr std::size_t kMaxPlatforms = 16;
// The names wait here for the driver; a run that never asks keeps only the
// most recent ones rather than growing without end.
constexpr std::size_t kMaxKeptNames = 100000;

// What the bundle holds for one Game: its settings, the names not yet taken
// and the events file.
class BundleState : public Singleton<BundleState> {
 public:
  std::optional<SDKBundleSettings> settings;
  std::deque<std::string> sent;
  std::ofstream events;
  bool eventsFailed = false;
  bool analyticsStarted = false;
};

enum class EventKind { Design, Social };

bool OpenEvents(BundleState& state) {
  if (state.events.is_open()) return true;
  if (state.eventsFailed) return false;
  const std::filesystem::path file = Game::Current().SaveDir() / SDKBundle::kEventsFile;
  state.events.open(file, std::ios::out | std::ios::app | std::ios::binary);
  if (!state.events.is_open()) {
    // Said once: the game plays on without its event record.
    state.eventsFailed = true;
    Log::Error("QuillonAnalytics: cannot write " + file.string());
    return false;
  }
  return true;
}

void Record(EventKind kind, const std::string& name) {
  BundleState& state = BundleState::Instance();
  state.sent.push_back(name);
  if (state.sent.size() > kMaxKeptNames) state.sent.pop_front();
  if (!OpenEvents(state)) return;
  nlohmann::json line;
  line["kind"] = kind == EventKind::Design ? "design" : "social";
  line["name"] = name;
  line["wall"] = Game::Current().Clock().WallSeconds();
  // Names carry callers' text: bytes that are not UTF-8 are replaced rather
  // than breaking the line, and dump() escapes quotes and line breaks.
  state.events << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  state.events.flush();
}

void DesignEvent(const std::string& name) {
  Log::Info("QuillonAnalytics: " + name);
  Record(EventKind::Design, name);
}

bool IsPrintableAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

std::optional<std::string> ReadUnitId(const nlohmann::json& object, const char* field, const std::string& where) {
  const auto it = object.find(field);
  if (it == object.end()) return std::nullopt;
  if (!it->is_string()) {
    Log::Error("SDKBundle/Settings: " + where + "." + field + " must be a text");
    return std::nullopt;
  }
  const auto& text = it->get_ref<const std::string&>();
  if (text.empty() || text.size() > kMaxUnitIdLength || !IsPrintableAscii(text)) {
    Log::Error("SDKBundle/Settings: " + where + "." + field + " must be 1 to 200 printable characters");
    return std::nullopt;
  }
  return text;
}

// Outside text as it may appear in a log line.
std::string Printable(const std::string& text) {
  std::string out;
  for (unsigned char c : text.substr(0, 32)) out += (c >= 0x20 && c <= 0x7e) ? static_cast<char>(c) : '?';
  return out;
}

bool IsPlatformName(const std::string& name) {
  if (name.empty() || name.size() > 32) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

SDKBundleSettings SDKBundleSettings::Parse(std::string_view text) {
  SDKBundleSettings out;
  const auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("SDKBundle/Settings is not a JSON object; using the default settings");
    return out;
  }

  if (const auto it = doc.find("interstitialIntervalTime"); it != doc.end()) {
    const bool number = it->is_number();
    const double value = number ? it->get<double>() : 0.0;
    if (number && std::isfinite(value) && value >= 0.0 && value <= kMaxInterstitialInterval) {
      out.interstitialIntervalTime = static_cast<float>(value);
    } else {
      Log::Error("SDKBundle/Settings: interstitialIntervalTime must be a number of seconds from 0 to 86400; using " +
                 netfmt::General(out.interstitialIntervalTime));
    }
  }

  if (const auto it = doc.find("adUnits"); it != doc.end()) {
    if (!it->is_object() || it->size() > kMaxPlatforms) {
      Log::Error("SDKBundle/Settings: adUnits must be an object of at most 16 platforms; using the default ids");
    } else {
      for (const auto& [platform, units] : it->items()) {
        if (!IsPlatformName(platform) || !units.is_object()) {
          Log::Error("SDKBundle/Settings: adUnits entry \"" + Printable(platform) +
                     "\" is not a platform with its unit ids; skipped");
          continue;
        }
        const std::string where = "adUnits." + platform;
        // A platform's missing or bad ids keep what the defaults give it.
        AdUnitIds ids = out.adUnits.count(platform) ? out.adUnits[platform] : AdUnitIds{};
        if (auto v = ReadUnitId(units, "reward", where)) ids.reward = *v;
        if (auto v = ReadUnitId(units, "interstitial", where)) ids.inter = *v;
        if (auto v = ReadUnitId(units, "banner", where)) ids.banner = *v;
        out.adUnits[platform] = ids;
      }
    }
  }
  return out;
}

const AdUnitIds& SDKBundleSettings::Units() const {
  static const AdUnitIds none;
  const auto it = adUnits.find(kPlatform);
  return it == adUnits.end() ? none : it->second;
}

void SDKBundle::LoadSettings() {
  Game& game = Game::Current();
  BundleState& state = BundleState::Instance();
  const auto file = game.Res().Locate(SDKBundleSettings::kResource, {".json"});
  std::error_code ec;
  if (!file) {
    Log::Error("SDKBundle/Settings not found; using the default settings");
    state.settings = SDKBundleSettings{};
    return;
  }
  const auto size = std::filesystem::file_size(*file, ec);
  if (ec || size > kMaxSettingsBytes) {
    Log::Error("SDKBundle/Settings is unreadable or larger than 64 KiB; using the default settings");
    state.settings = SDKBundleSettings{};
    return;
  }
  const auto text = game.Res().ReadText(SDKBundleSettings::kResource, {".json"});
  if (!text) {
    Log::Error("SDKBundle/Settings could not be read; using the default settings");
    state.settings = SDKBundleSettings{};
    return;
  }
  state.settings = SDKBundleSettings::Parse(*text);
}

const SDKBundleSettings& SDKBundle::Settings() {
  BundleState& state = BundleState::Instance();
  if (!state.settings) LoadSettings();
  return *state.settings;
}

void SDKBundle::StartAnalytics() {
  BundleState& state = BundleState::Instance();
  if (state.analyticsStarted) return;
  state.analyticsStarted = true;
  OpenEvents(state);
  Log::Info(std::string("QuillonAnalytics: started, events to ") + kEventsFile);
}

void SDKBundle::TrackCustomEvent(std::string_view eventName) { DesignEvent(std::string(eventName)); }

void SDKBundle::TrackCustomEvent(std::string_view eventName, const std::map<std::string, std::string>& properties) {
  if (properties.empty()) {
    DesignEvent(std::string(eventName));
    return;
  }
  for (const auto& [key, value] : properties) {
    DesignEvent(netfmt::Composite("{0}:{1}:{2}", {eventName, key, value}));
  }
}

void SDKBundle::TrackCustomEvent(std::string_view eventName, const std::vector<std::string>& values) {
  if (values.size() > static_cast<std::size_t>(maxEventCount)) {
    // Reported, and sent all the same: the service cuts what it cannot take.
    Log::Error("Event Error: " + netfmt::Composite("More than  {0} events count, please use other methods!",
                                                   {std::to_string(maxEventCount)}));
  }
  std::string name(eventName);
  for (const std::string& value : values) name += netfmt::Composite(":{0}", {value});
  Record(EventKind::Design, name);
  Log::Info("Sending event " + name + " to " + kAnalyticsName);
}

void SDKBundle::GameProductionEvent(int worldID, int index) {
  TrackCustomEvent(netfmt::Composite("production:{0}:{1}", {std::to_string(worldID), std::to_string(index)}));
}

void SDKBundle::GameLevelEvent(int worldID, int level) {
  TrackCustomEvent(netfmt::Composite("level:{0}:{1}", {std::to_string(worldID), std::to_string(level)}));
}

void SDKBundle::SocialEvent(std::string_view eventName) {
  const std::string name(eventName);
  Log::Info("QuillonSocial: " + name);
  Record(EventKind::Social, name);
}

void SDKBundle::AdImpressionEvent(std::string_view adKind) {
  Log::Info(std::string("QuillonAnalytics: ad impression ") + std::string(adKind) + " via " + kAnalyticsName);
}

std::vector<std::string> SDKBundle::TakeSentEvents() {
  BundleState& state = BundleState::Instance();
  std::vector<std::string> out(std::make_move_iterator(state.sent.begin()), std::make_move_iterator(state.sent.end()));
  state.sent.clear();
  return out;
}

float SDKBundle::GetInterIntervalTime() { return Settings().interstitialIntervalTime; }
std::string SDKBundle::GetRewardUnitID() { return Settings().Units().reward; }
std::string SDKBundle::GetInterUnitID() { return Settings().Units().inter; }
std::string SDKBundle::GetBannerUnitID() { return Settings().Units().banner; }

}  // namespace game
