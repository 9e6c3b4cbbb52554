#pragma once
// The switches and multipliers a remote configuration document can override,
// with the values the game was built with. Nothing in the game reads them
// yet: every feature behaves as these defaults say.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace game {

class JsonInfo {
 public:
  float AB_test_users = 100.0f;  // percentage of players admitted to the experiments
  bool farm_build_enable = true;
  bool tip_enable = true;
  bool check_internet = false;
  bool new_balance = true;
  bool extra_upgrade_enable = true;
  bool achievement_enable = true;
  bool floor_prestige_enable = true;
  bool floor_card_enable = true;
  bool new_prestige_enable = false;
  bool prestige_limit = true;
  bool reborn_enable = false;
  bool manager_card_enable = false;
  bool interad_cd_enable = false;
  bool floor2_new_cost_enable = false;
  bool new_world_tip_enable = true;
  bool features_limit_enable = true;
  bool new_map_enable = true;
  float floor_unlock_cost_mul = 1.0f;
  float ad_reward_mul = 0.666f;
  bool farm_animal_building_enable = false;
};

// One field by name, as the document and the saved copies name it.
struct JsonInfoField {
  using Member = std::variant<float JsonInfo::*, bool JsonInfo::*, std::int32_t JsonInfo::*, std::string JsonInfo::*>;
  std::string_view name;
  Member member;
  std::string_view defaultText;  // what a device with nothing saved starts from
};

// Every field, in declaration order.
std::span<const JsonInfoField> JsonInfoFields();
// The field called `name`; null when there is none.
const JsonInfoField* FindJsonInfoField(std::string_view name);

}  // namespace game
