#pragma once
// Analytics and social events, and the bundle's settings. Every event goes to
// the log and, one JSON object per line, to events.jsonl in the save folder:
//   {"kind":"design","name":"ad_Total_Reward_Loaded","wall":1767225601.5}
// ("kind" is "design" or "social", "wall" the UTC seconds it was sent at).
// The names sent are also kept, in order, until TakeSentEvents hands them out.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct AdUnitIds {
  std::string reward;
  std::string inter;
  std::string banner;
};

// The packaged resource "SDKBundle/Settings" (a JSON object):
//   interstitialIntervalTime  seconds between two interstitials, 0 to 86400
//   adUnits                   per platform name, {"reward", "interstitial", "banner"}
// The file is outside input: a missing or unreadable file, or one that is not
// a JSON object, logs an error and gives the defaults; a field of the wrong
// kind or out of range logs an error and keeps that field's default.
struct SDKBundleSettings {
  static constexpr const char* kResource = "SDKBundle/Settings";
  static constexpr const char* kPlatform = "desktop";  // the platform this build runs on
  static constexpr float kDefaultInterstitialInterval = 30.0f;

  float interstitialIntervalTime = kDefaultInterstitialInterval;
  std::map<std::string, AdUnitIds> adUnits = {
      {kPlatform, {"cubeworks-sponsor-reward", "cubeworks-sponsor-interstitial", "cubeworks-sponsor-banner"}}};

  // Reads the settings from a resource's text, logging every problem.
  static SDKBundleSettings Parse(std::string_view text);
  // The unit ids of this build's platform.
  const AdUnitIds& Units() const;
};

class SDKBundle {
 public:
  static constexpr int maxEventCount = 4;
  static constexpr const char* kAnalyticsName = "LocalEvents";
  static constexpr const char* kEventsFile = "events.jsonl";

  static void TrackCustomEvent(std::string_view eventName);
  static void TrackCustomEvent(std::string_view eventName, const std::map<std::string, std::string>& properties);
  // Values already formatted as the event shows them ("12").
  static void TrackCustomEvent(std::string_view eventName, const std::vector<std::string>& values);
  static void GameProductionEvent(int worldID, int index);
  static void GameLevelEvent(int worldID, int level);
  static void SocialEvent(std::string_view eventName);
  // An ad shown, for the analytics service's revenue view. Logged only: it is
  // the service's own report, not a design event of the game.
  static void AdImpressionEvent(std::string_view adKind);

  // The event names sent since the previous call, in order (for the driver).
  static std::vector<std::string> TakeSentEvents();

  // Reads "SDKBundle/Settings" (again). Settings are read on first use when
  // the bundle's start-up has not read them yet.
  static void LoadSettings();
  static const SDKBundleSettings& Settings();
  // Opens the events file; events sent before it still reach it (it opens
  // on the first event).
  static void StartAnalytics();

  static float GetInterIntervalTime();
  static std::string GetRewardUnitID();
  static std::string GetInterUnitID();
  static std::string GetBannerUnitID();
};

}  // namespace game
