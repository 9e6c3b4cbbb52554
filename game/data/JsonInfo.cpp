#include "game/data/JsonInfo.h"

#include <array>

namespace game {

namespace {
constexpr std::array<JsonInfoField, 21> kFields{{
    {"AB_test_users", &JsonInfo::AB_test_users, "100"},
    {"farm_build_enable", &JsonInfo::farm_build_enable, "true"},
    {"tip_enable", &JsonInfo::tip_enable, "true"},
    {"check_internet", &JsonInfo::check_internet, "false"},
    {"new_balance", &JsonInfo::new_balance, "true"},
    {"extra_upgrade_enable", &JsonInfo::extra_upgrade_enable, "true"},
    {"achievement_enable", &JsonInfo::achievement_enable, "true"},
    {"floor_prestige_enable", &JsonInfo::floor_prestige_enable, "true"},
    {"floor_card_enable", &JsonInfo::floor_card_enable, "true"},
    {"new_prestige_enable", &JsonInfo::new_prestige_enable, "false"},
    {"prestige_limit", &JsonInfo::prestige_limit, "true"},
    {"reborn_enable", &JsonInfo::reborn_enable, "false"},
    {"manager_card_enable", &JsonInfo::manager_card_enable, "false"},
    {"interad_cd_enable", &JsonInfo::interad_cd_enable, "false"},
    {"floor2_new_cost_enable", &JsonInfo::floor2_new_cost_enable, "false"},
    {"new_world_tip_enable", &JsonInfo::new_world_tip_enable, "true"},
    {"features_limit_enable", &JsonInfo::features_limit_enable, "true"},
    {"new_map_enable", &JsonInfo::new_map_enable, "true"},
    {"floor_unlock_cost_mul", &JsonInfo::floor_unlock_cost_mul, "1"},
    {"ad_reward_mul", &JsonInfo::ad_reward_mul, "0.666"},
    {"farm_animal_building_enable", &JsonInfo::farm_animal_building_enable, "false"},
}};
}  // namespace

std::span<const JsonInfoField> JsonInfoFields() { return kFields; }

const JsonInfoField* FindJsonInfoField(std::string_view name) {
  for (const JsonInfoField& field : kFields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

}  // namespace game
