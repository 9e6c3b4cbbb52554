#pragma once
// The ids of the message bus. The list below is the whole vocabulary; the
// comment beside each id says what its argument list carries, in order.
// "none" is an empty list; "reserved" ids have no sender in the game and carry
// nothing. The enumerator name is also the id's text name (the headless
// driver's `sent NAME`), so both come from the one list and cannot drift.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// X(name, id)
#define CW_SEND_TYPES(X)                                                                       \
  X(TimeUpdate, 1)               /* reserved */                                                \
  X(LoadingProgress, 2)          /* reserved (LoadingWindow subscribes) */                     \
  X(SignChane, 3)                /* reserved */                                                \
  X(GradeChange, 4)              /* reserved */                                                \
  X(ExpChange, 5)                /* reserved */                                                \
  X(GoldChange, 6)               /* double change (new - old), double new coin amount */       \
  X(ScoreChange, 7)              /* reserved */                                                \
  X(RoleChange, 8)               /* reserved */                                                \
  X(SignDayChange, 9)            /* reserved */                                                \
  X(TryUnLockItem, 10)           /* int shop item id */                                        \
  X(UnLockItemSuccess, 11)       /* ShopItemState new state of the item */                     \
  X(UseItemChange, 12)           /* int item id now in use */                                  \
  X(TaskComplete, 13)            /* reserved */                                                \
  X(TaskValueChange, 14)         /* reserved */                                                \
  X(ProductProgressChange, 15)   /* reserved */                                                \
  X(FactoryChange, 16)           /* none */                                                    \
  X(FloorEarnCoin, 17)           /* int floor id, double coins earned */                       \
  X(DiamondChange, 18)           /* none */                                                    \
  X(TrySetTotalSecondIncome, 19) /* none */                                                    \
  X(MissionValueAdd, 20)         /* MissionType, double amount, int extra key (0: none) */     \
  X(FloorUnlock, 21)             /* none */                                                    \
  X(FloorUpgrade, 22)            /* int factory id, int floor id */                            \
  X(ProductMoveComplete, 23)     /* int floor id, text product SID, ProductInfo* */             \
  X(ShowRate, 24)                /* int floor id, int the floor's new level */                 \
  X(CheckUnlockTimeChange, 25)   /* none */                                                    \
  X(FactoryCoinChange, 26)       /* int factory id */                                          \
  X(ProductInfoChange, 27)       /* int floor id */                                            \
  X(CameraToLastLockFloor, 28)   /* none */                                                    \
  X(CEOUpgrade, 29)              /* none */                                                    \
  X(TotalBoostMulChange, 30)     /* none */                                                    \
  X(BoostBackpackChange, 31)     /* none */                                                    \
  X(BoostTime, 32)               /* BoostType, int64 remaining time, float multiplier */       \
  X(ShowTopClose, 33)            /* string name of the window asking for the close button */   \
  X(ShowFlyCoin, 34)             /* CurrencyType, vec3 world start position, int icon count */ \
  X(MissionComplete, 35)         /* int mission index */                                       \
  X(MissionValueChange, 36)      /* none */                                                    \
  X(MissionTip, 37)              /* none */                                                    \
  X(FactoryCoinCollect, 38)      /* none */                                                    \
  X(OpenAutoCollect, 39)         /* none */                                                    \
  X(OpenBoost, 40)               /* reserved (FactoryMgr subscribes) */                        \
  X(AutoCollectOpen, 41)         /* bool auto-collect running */                               \
  X(SpeedBoostOpen, 42)          /* bool speed boost running */                                \
  X(OfflineTimeGain, 43)         /* int64 offline seconds */                                   \
  X(SaveGame, 44)                /* none */                                                    \
  X(ShowFlyReward, 45)           /* none */                                                    \
  X(HideFlyReward, 46)           /* none */                                                    \
  X(HidePortal, 47)              /* none */                                                    \
  X(RefreshNewWorld, 48)         /* none */                                                    \
  X(WorldChange, 49)             /* int first factory id of the new world (ignored) */         \
  X(ShowPortal, 50)              /* none */                                                    \
  X(HideTopPanel, 51)            /* none */                                                    \
  X(ShowTopPanel, 52)            /* none */                                                    \
  X(CameraClosetChange, 53)      /* none */                                                    \
  X(NextFactory, 54)             /* none */                                                    \
  X(PreFactory, 55)              /* none */                                                    \
  X(ShowNewFloor, 56)            /* FloorInfo* the floor that was upgraded */                  \
  X(RefreshFloorView, 57)        /* none */                                                    \
  X(UnlockFloorSuccess, 58)      /* int floor id, FloorState the floor's state */              \
  X(UnlockAllView, 59)           /* none */                                                    \
  X(FloorPrestigeUpgrade, 60)    /* none */                                                    \
  X(ResearchRefresh, 61)         /* none */                                                    \
  X(AchievementProfitChange, 62) /* none */                                                    \
  X(AchievementCanComplete, 63)  /* none */                                                    \
  X(AddAchievement, 64)          /* AchievementType, int, int (as the achievements read it) */ \
  X(ShowTip, 65)                 /* one element: the tip to show */                            \
  X(LangChange, 66)              /* none */                                                    \
  X(TryResetTipNew, 67)          /* none */                                                    \
  X(TryResetTipGuide, 68)        /* none */                                                    \
  X(RefreshAllFloorGain, 69)     /* none */                                                    \
  X(FeaturesRefresh, 70)         /* none */                                                    \
  X(ProductMoveStart, 71)        /* int floor id, text product SID, ProductInfo* */             \
  X(RecycleMini, 72)             /* none */                                                    \
  X(StopFloor, 73)               /* reserved (FloorInfo subscribes) */                         \
  X(CameraStopFloor, 74)         /* int floor index the camera rests on (0 lowest, -1 wait) */ \
  X(FactoryAddMoney, 75)         /* none */                                                    \
  X(FirstPhysics, 76)            /* none */

namespace game {

// 32-bit, as the ids are stored and compared; there is no id 0.
enum class SendType : std::int32_t {
#define CW_SEND_TYPE_ENUM(name, id) name = id,
  CW_SEND_TYPES(CW_SEND_TYPE_ENUM)
#undef CW_SEND_TYPE_ENUM
};

namespace detail {
struct SendTypeEntry {
  std::int32_t id;
  std::string_view name;
};
inline constexpr std::array kSendTypes = {
#define CW_SEND_TYPE_ENTRY(name, id) SendTypeEntry{id, #name},
    CW_SEND_TYPES(CW_SEND_TYPE_ENTRY)
#undef CW_SEND_TYPE_ENTRY
};

// The lookups below index the list by id - 1, so the ids must run 1, 2, 3 ...
constexpr bool SendTypesAreDense() {
  for (std::size_t i = 0; i < kSendTypes.size(); ++i) {
    if (kSendTypes[i].id != static_cast<std::int32_t>(i + 1)) return false;
  }
  return true;
}
static_assert(SendTypesAreDense(), "SendType ids must run from 1 without gaps");
}  // namespace detail

inline constexpr std::int32_t kSendTypeCount = static_cast<std::int32_t>(detail::kSendTypes.size());
inline constexpr SendType kFirstSendType = SendType::TimeUpdate;
inline constexpr SendType kLastSendType = SendType::FirstPhysics;
static_assert(static_cast<std::int32_t>(kLastSendType) == kSendTypeCount);

// The id's name ("GoldChange"); empty for a value outside the list.
constexpr std::string_view SendTypeName(SendType type) {
  const auto id = static_cast<std::int32_t>(type);
  if (id < 1 || id > kSendTypeCount) return {};
  return detail::kSendTypes[static_cast<std::size_t>(id - 1)].name;
}

// The id of an exact, case-sensitive name; none for an unknown one.
constexpr std::optional<SendType> SendTypeFromName(std::string_view name) {
  for (const auto& entry : detail::kSendTypes) {
    if (entry.name == name) return static_cast<SendType>(entry.id);
  }
  return std::nullopt;
}

}  // namespace game
