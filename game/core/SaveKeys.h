#pragma once
// Every save key of the game in one place, so that no two owners can collide.
// Fixed keys are constants; keys that carry ids are built by the functions
// below (ids in decimal, no leading zeros). The texts are the ones existing
// saves hold: never change one.
#include <string>
#include <string_view>
#include <type_traits>

namespace game::SaveKeys {

// Time and settings.
inline constexpr std::string_view CountMinute = "CountMinute";
inline constexpr std::string_view OpenMusic = "OpenMusic";
inline constexpr std::string_view OpenVirate = "OpenVirate";
inline constexpr std::string_view Grade = "Grade";
inline constexpr std::string_view OfflineDate = "OfflineDate";

// The desktop options (the settings window), each a key of its own.
inline constexpr std::string_view SoundVolume = "SoundVolume";
inline constexpr std::string_view Muted = "Muted";
inline constexpr std::string_view NumberNotation = "NumberNotation";
inline constexpr std::string_view ReducedMotion = "ReducedMotion";
inline constexpr std::string_view InterfaceScale = "InterfaceScale";
inline constexpr std::string_view FullScreen = "FullScreen";
inline constexpr std::string_view ConfirmPrestige = "ConfirmPrestige";
inline constexpr std::string_view PaybackAdvisor = "PaybackAdvisor";

// Wallet.
inline constexpr std::string_view Gold = "Gold";
inline constexpr std::string_view Diamond = "Diamond";
inline constexpr std::string_view Click = "CLICK";

// Factories, CEOs, shop, features.
inline constexpr std::string_view CurrentFactoryId = "CURRENT_FACTORY_ID_KEY";
inline constexpr std::string_view CurWorldId = "CUR_WORLD_ID_KEY";
inline constexpr std::string_view HireCEOCount = "HireCEOCount";
inline constexpr std::string_view UseItemID = "UseItemID";
inline constexpr std::string_view FeaturesOpenID = "FeaturesOpenID";

// Remote configuration.
inline constexpr std::string_view JoinABTName = "JoinABTName";

// Ads and analytics.
inline constexpr std::string_view PlayerAdCount = "PLAYER_AD_COUNT";
inline constexpr std::string_view PlayerInterstitialAdCount = "PLAYER_INTERSTITIAL_AD_COUNT";
inline constexpr std::string_view RemoveNoKey = "REMOVE_NO_KEY";
inline constexpr std::string_view QnSdkCountMinute = "QnSDK_COUNT_MINUTE_KEY";
inline constexpr std::string_view QnSdkCountDay = "QnSDK_COUNT_DAY_KEY";
inline constexpr std::string_view QnSdkFirstTime = "QnSDK_FIRST_TIME_KEY";
inline constexpr std::string_view AnalyticsServer = "AnalyticsServer";
inline constexpr std::string_view RemoteConfigServer = "RemoteConfigServer";

namespace detail {
inline std::string Join(std::string_view a, std::string_view b) {
  std::string out;
  out.reserve(a.size() + 1 + b.size());
  out.append(a).append("_").append(b);
  return out;
}
inline std::string Cat(std::string_view a, std::string_view b) { return std::string(a).append(b); }
inline std::string Num(long long id) { return std::to_string(id); }
}  // namespace detail

// The self-saving values: an identifier `str` and a sub-index `bh`.
inline std::string BaseDataNum(std::string_view str, int bh) {
  return detail::Join(detail::Cat("BASEDATANUM", str), detail::Num(bh));
}
// The upper bound of a bounded value is a value of its own named str + "_Max".
inline std::string BaseDataMax(std::string_view str, int bh) { return BaseDataNum(detail::Join(str, "Max"), bh); }
inline std::string BaseUpLv(std::string_view str, int bh) {
  return detail::Join(detail::Cat("BASEUPLV", str), detail::Num(bh));
}
inline std::string BaseBool(std::string_view str) { return detail::Cat("BASEBOOL", str); }
inline std::string UnlockData(std::string_view str, int bh) {
  return detail::Join(detail::Cat("UNLOCKDATA", str), detail::Num(bh));
}

// Floors carry both ids: floor numbers repeat from one factory to the next.
inline std::string FloorLevel(int floorId, int factoryId) {
  return detail::Join(detail::Join("FLOOR_LEVEL", detail::Num(floorId)), detail::Num(factoryId));
}
inline std::string FloorPrestigeLevel(int floorId, int factoryId) {
  return detail::Join(detail::Join("FLOOR_PRESTIGE_LEVEL", detail::Num(floorId)), detail::Num(factoryId));
}
inline std::string FloorUnlockTime(int floorId, int factoryId) {
  return detail::Join(detail::Join("FLOOR_UNLOCK_TIME", detail::Num(floorId)), detail::Num(factoryId));
}

// "Factory_" then the stem FACTORY_COIN_KEY with the id right after it: Factory_FACTORY_COIN_KEY3.
inline std::string FactoryCoin(int factoryId) {
  return detail::Cat("Factory_", detail::Cat("FACTORY_COIN_KEY", detail::Num(factoryId)));
}
inline std::string WorldUnlock(int worldId) { return detail::Cat(detail::Num(worldId), "_WorldUnlock"); }

inline std::string UpgradeLv(int upgradeIndex) { return detail::Cat(detail::Num(upgradeIndex), "_UpgradeLv"); }

// Boost stocks are per offer index; the timers are per kind, named by the
// kind's enumeration name ("Boost_x2").
inline std::string BoostBackpack(int boostIndex) { return detail::Cat("BoostBackpack_", detail::Num(boostIndex)); }
inline std::string BoostTotalTime(std::string_view boostTypeName) { return detail::Cat("BoostTotalTime_", boostTypeName); }
inline std::string BoostLastTime(std::string_view boostTypeName) { return detail::Cat("BoostLastTime_", boostTypeName); }

inline std::string CEOLv(int ceoIndex) { return detail::Cat("CEOLv_", detail::Num(ceoIndex)); }

inline std::string MissionState(int missionId) { return detail::Cat("MissionState_", detail::Num(missionId)); }
inline std::string MissionDataID(int slot) { return detail::Cat("MissionDataID_", detail::Num(slot)); }
inline std::string MissionType(int slot) { return detail::Cat("MissionType_", detail::Num(slot)); }
inline std::string MissionTarget(int slot) { return detail::Cat("MissionTarget_", detail::Num(slot)); }
inline std::string MissionReward(int slot) { return detail::Cat("MissionReward_", detail::Num(slot)); }
// "MissionCur" and every part after it, joined by "_": MissionCur(2) is MissionCur_2.
template <class... Parts>
std::string MissionCur(const Parts&... parts) {
  std::string out = "MissionCur";
  auto add = [&out](const auto& part) {
    out += '_';
    if constexpr (std::is_integral_v<std::decay_t<decltype(part)>>)
      out += detail::Num(part);
    else
      out += std::string_view(part);
  };
  (add(parts), ...);
  return out;
}
// The global mission counters are named after the mission type; an id other
// than 0 qualifies the counter (ReachFloor_3).
inline std::string MissionCounter(std::string_view typeName, int id) {
  return id == 0 ? std::string(typeName) : detail::Join(typeName, detail::Num(id));
}

inline std::string AchievementCurValue(int achievementIndex) {
  return detail::Cat("AchievementCurValue_", detail::Num(achievementIndex));
}
inline std::string AchievementState(int achievementIndex) {
  return detail::Cat("AchievementState_", detail::Num(achievementIndex));
}

inline std::string UnLockItemId(int itemId) { return detail::Cat("UnLockItemId", detail::Num(itemId)); }
inline std::string NewItemId(int itemId) { return detail::Cat("NewItemId", detail::Num(itemId)); }

inline std::string TipNews(int tipIndex) { return detail::Join("TIP_NEWS_KEY", detail::Num(tipIndex)); }
inline std::string ShowTipNews(int tipIndex) { return detail::Join("SHOW_TIP_NEWS_KEY", detail::Num(tipIndex)); }
inline std::string TipGuide(int tipIndex) { return detail::Join("TIP_GUIDE_KEY", detail::Num(tipIndex)); }
inline std::string ShowTipGuide(int tipIndex) { return detail::Join("SHOW_TIP_GUIDE_KEY", detail::Num(tipIndex)); }

// The last applied text of one remote configuration path ("DefaultValues.tip_enable").
inline std::string ConfigCurKey(std::string_view configPath) { return detail::Join(configPath, "CurKey"); }

// Statistics: the player's running totals, each a key of its own.
inline constexpr std::string_view StatsTimePlayed = "StatsTimePlayed";
inline constexpr std::string_view StatsCoinsEarned = "StatsCoinsEarned";
inline constexpr std::string_view StatsCoinsEarnedWorld = "StatsCoinsEarnedWorld";
inline constexpr std::string_view StatsCoinsSpent = "StatsCoinsSpent";
inline constexpr std::string_view StatsFloorsBought = "StatsFloorsBought";
inline constexpr std::string_view StatsLevelsBought = "StatsLevelsBought";
inline constexpr std::string_view StatsPrestiges = "StatsPrestiges";
inline constexpr std::string_view StatsBestIncome = "StatsBestIncome";
inline constexpr std::string_view StatsVideosWatched = "StatsVideosWatched";
inline constexpr std::string_view StatsTimeAway = "StatsTimeAway";
inline constexpr std::string_view StatsWorldsCompleted = "StatsWorldsCompleted";

// Window: the windowed size and place of the game window in screen points
// (the full-screen state is the FullScreen option).
inline constexpr std::string_view WindowX = "WindowX";
inline constexpr std::string_view WindowY = "WindowY";
inline constexpr std::string_view WindowWidth = "WindowWidth";
inline constexpr std::string_view WindowHeight = "WindowHeight";

}  // namespace game::SaveKeys
