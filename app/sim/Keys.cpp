// The `get KEY` values of the running game. Simple keys name one value;
// pattern keys ("floor.N.level") name an entity by id and one of its values.
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "app/sim/Script.h"
#include "engine/scene/Camera.h"
#include "game/boot/GameStateMgr.h"
#include "game/core/ObjectPool.h"
#include "game/core/SoundMgr.h"
#include "game/core/TimeMgr.h"
#include "game/data/RefRecords.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyEnums.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/FloorInfo.h"
#include "game/economy/MiniProMgr.h"
#include "game/economy/OfflineWindow.h"
#include "game/economy/WorldInfo.h"
#include "game/features/AchievementActions.h"
#include "game/features/BoostMgr.h"
#include "game/features/CEOActions.h"
#include "game/features/FeaturesLimitMgr.h"
#include "game/features/BoostActions.h"
#include "game/features/MissionActions.h"
#include "game/features/ShopActions.h"
#include "game/features/StatsMgr.h"
#include "game/features/SpinWindow.h"
#include "game/features/TipMgr.h"
#include "game/features/UpgradeActions.h"
#include "game/features/SettingActions.h"
#include "game/scene/CameraViewMgr.h"
#include "game/scene/ContactEffects.h"
#include "game/scene/FactoryViewMgr.h"
#include "game/scene/MoneyBundle.h"
#include "game/scene/PaybackLabels.h"
#include "game/features/PaybackAdvice.h"
#include "game/features/UpgradeWindow.h"

namespace sim {

namespace {

using game::FactoryMgr;

// Gives an enum value as its name, or as its number when EnumName has no name for it, so that a
// value outside the known names can still be read by a script instead of showing as an empty text.
template <class E>
Json Name(E value) {
  const std::string_view name = game::EnumName(value);
  if (name.empty()) return static_cast<std::int32_t>(value);
  return std::string(name);
}

// Maps a complete key to a function that reads its value. The table is built once, on the first
// call, but it stores functions and not values, so each get sees the game as it is at that moment.
// The managers are reached inside the functions, so building the table touches none of them.
const std::map<std::string, std::function<Json()>, std::less<>>& SimpleKeys() {
  static const std::map<std::string, std::function<Json()>, std::less<>> keys = {
      {"gold", [] { return Json(game::CurrencyMgr::Instance().Gold()); }},
      {"diamond", [] { return Json(game::CurrencyMgr::Instance().Diamond()); }},
      {"income", [] { return Json(FactoryMgr::Instance().FactorysPerSecondIncome); }},
      {"world", [] { return Json(FactoryMgr::Instance().CurWorldID()); }},
      {"factory", [] { return Json(FactoryMgr::Instance().CurFactoryID()); }},
      {"features",
       [] { return Name(static_cast<game::FeaturesType>(game::FeaturesLimitMgr::Instance().FeaturesOpenID())); }},
      {"boost.mul", [] { return Json(game::BoostMgr::Instance().GetTotalMul()); }},
      {"speedboost", [] { return Json(FactoryMgr::Instance().BoostOpen); }},
      {"autocollect", [] { return Json(FactoryMgr::Instance().AutoCollect); }},
      {"minutes", [] { return Json(game::TimeMgr::Instance().CountMinute()); }},
      {"state", [] { return Json(std::string(game::GameStateName(game::GameStateMgr::Instance().curState))); }},
      {"battle", [] { return Json(std::string(game::BattleStateName(game::BattleMgr::Instance().state))); }},
      {"inportal", [] { return Json(FactoryMgr::Instance().InPortal); }},
      {"click", [] { return Json(game::CurrencyMgr::Instance().Click()); }},
      {"ceo.hirecost", [] { return Json(game::CEOActions::HireCost()); }},
      {"missions.ready", [] { return Json(game::MissionActions::ReadyCount()); }},
      {"fly",
       [] {
         // FlyOut says "none" when no bonus is flying; the script gets null for that, so it need
         // not know the word.
         const std::string out = game::BoostActions::FlyOut();
         return out == "none" ? Json(nullptr) : Json(out);
       }},
      {"offline",
       [] { return Json(game::WindowMgr::Instance().GetWindow<game::OfflineWindow>().OfferedReward()); }},
      {"tip.gift.out", [] { return Json(game::TipMgr::Instance().tipGift.curShowCount); }},
      {"spin.angle", [] { return Json(game::WindowMgr::Instance().GetWindow<game::SpinWindow>().wheelAngle); }},
      {"spin.index", [] { return Json(game::WindowMgr::Instance().GetWindow<game::SpinWindow>().LastIndex()); }},
      {"spin.target",
       [] {
         const auto& wheel = game::WindowMgr::Instance().GetWindow<game::SpinWindow>();
         // The target is worked out from the last index at each read. It can be compared with
         // "spin.angle", which is the wheel's angle at this moment, while "spin.turning" tells
         // whether the wheel is still on its way.
         return Json(game::SpinWindow::TargetAngle(wheel.LastIndex()));
       }},
      {"spin.turning", [] { return Json(game::WindowMgr::Instance().GetWindow<game::SpinWindow>().Turning()); }},
      {"sound.last",
       [] {
         const std::string& last = game::SoundMgr::Instance().LastSound();
         // An empty name becomes null, so that the absence of a sound does not look like a sound
         // with an empty name.
         return last.empty() ? Json(nullptr) : Json(last);
       }},
      {"music.playing", [] { return Json(game::SoundMgr::Instance().MusicPlaying()); }},
  };
  return keys;
}

// "floor.12.level" → ("floor", 12, "level"); "world.100.unlocked" likewise.
struct PatternKey {
  // The text before the first dot. It is not checked here: GetKey compares it with the kinds it
  // knows.
  std::string kind;
  std::int32_t id = 0;
  // Everything after the second dot, further dots included. "floor.12.a.b" gives the field "a.b",
  // which FloorKey then refuses as unknown.
  std::string field;
};

// A whole 32-bit integer, nothing else.
std::optional<std::int32_t> ParseId(std::string_view text) {
  // std::stol takes a std::string, so the view is copied first.
  const std::string idText(text);
  std::size_t used = 0;
  long id = 0;
  try {
    // stol stops at the first character that does not fit and reports in used how many it took.
    // For "12x" it returns 12 with used at 2, which the comparison with the length 3 below turns
    // down.
    id = std::stol(idText, &used);
  } catch (const std::exception&) {
    // stol throws for text without a number, the empty text included, and for a number too large
    // for a long. Both exceptions derive from std::exception, and both mean that this is no id.
    return std::nullopt;
  }
  // The range test matters where long has 64 bits: without it the cast below could turn a large
  // number into the id of something else.
  if (used != idText.size() || id < INT32_MIN || id > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(id);
}

// Cuts a key at its first two dots. An empty result means only that the key does not have this
// form, so the caller decides whether that is an error.
std::optional<PatternKey> SplitPattern(std::string_view key) {
  const std::size_t a = key.find('.');
  if (a == std::string_view::npos) return std::nullopt;
  const std::size_t b = key.find('.', a + 1);
  if (b == std::string_view::npos) return std::nullopt;
  // In "floor.12.level" the dots stand at 5 and 8, so the middle is the 2 characters from position
  // 6, "12". A middle that is not a number makes the whole key no pattern key.
  const std::optional<std::int32_t> id = ParseId(key.substr(a + 1, b - a - 1));
  if (!id) return std::nullopt;
  return PatternKey{std::string(key.substr(0, a)), *id, std::string(key.substr(b + 1))};
}

// Finds a floor in any factory, not just the one on screen: the floor's data row names its
// factory, and that factory holds the floor. Each step runs only if the one before found
// something, so a miss at any of them ends in the same error. The reference points to the
// factory's own floor, so what is read is the live state.
game::FloorInfo& FindFloor(std::int32_t floorId) {
  const game::RefFloor* row = game::RefFloor::cacheMap().Find(floorId);
  game::FactoryInfo* factory = row ? FactoryMgr::Instance().GetFacotryInfoFromID(row->Factory) : nullptr;
  game::FloorInfo* floor = factory ? factory->GetFloorInfoFromID(floorId) : nullptr;
  if (!floor) throw CommandError("unknown floor: " + std::to_string(floorId));
  return *floor;
}

Json FloorKey(std::int32_t id, std::string_view field) {
  // The floor is looked up before the field is compared, so an unknown id is reported even when
  // the field is wrong too.
  game::FloorInfo& f = FindFloor(id);
  if (field == "level") return f.Level();
  // The state goes through Name, so scripts compare it with a word and not with a number that
  // would shift if the enum were reordered.
  if (field == "state") return Name(f.State);
  if (field == "prestige") return f.PrestigeLv();
  if (field == "gain") return f.gain;
  if (field == "period") return f.productTime;
  if (field == "income") return f.GetPerSecondIncome();
  if (field == "upgradecost") return f.GetUpgradeCost();
  if (field == "unlockcost") return f.GetUnlockCost();
  if (field == "skipcost") return f.GetSkipUnlockTimeCost();
  if (field == "progress") return f.GetUnlockTimeProgress();
  if (field == "products") return f.GetUseProductNum();
  if (field == "unlocktime") return f.UnlockTime();
  if (field == "canmove") return f.canMove;
  throw CommandError("unknown floor key: " + std::string(field));
}

Json FactoryKey(std::int32_t id, std::string_view field) {
  game::FactoryInfo* f = FactoryMgr::Instance().GetFacotryInfoFromID(id);
  // The lookup may answer null, and the fields below all use the pointer, so this check has to
  // stay ahead of them.
  if (!f) throw CommandError("unknown factory: " + std::to_string(id));
  if (field == "coin") return f->Coin();
  if (field == "income") return f->FloorsPerSecondIncome;
  if (field == "complete") return f->IsCompleted();
  if (field == "unlocked") return f->IsUnlock();
  if (field == "canupgrade") return f->GetCanUpgradeCount();
  // The product records held by the factory's floors, added up: floors holding 3, 0 and 2 records
  // answer 5. These belong to the model; "scene.products" counts the products in the views
  // instead.
  if (field == "records") {
    std::size_t held = 0;
    for (const auto& floor : f->floorDic) held += floor.second->productInfoList.size();
    return held;
  }
  throw CommandError("unknown factory key: " + std::string(field));
}

Json WorldKey(std::int32_t id, std::string_view field) {
  game::WorldInfo* w = FactoryMgr::Instance().GetWorldInfoFormID(id);
  // As with the factories, an unknown id is an error and not a locked world, so a mistyped id
  // cannot pass for false.
  if (!w) throw CommandError("unknown world: " + std::to_string(id));
  if (field == "unlocked") return w->WorldUnlock();
  throw CommandError("unknown world key: " + std::string(field));
}

Json CeoKey(std::int32_t id, std::string_view field) {
  // Read gives level and cost together, the same reading by which GreedyBot decides whether it can
  // pay for a CEO. An empty result means that the id is unknown.
  const auto r = game::CEOActions::Read(id);
  if (!r) throw CommandError("unknown ceo: " + std::to_string(id));
  if (field == "level") return r->level;
  if (field == "cost") return r->cost;
  throw CommandError("unknown ceo key: " + std::string(field));
}

// The number is a slot of the mission list, not the id of a mission, so the same key can describe
// another mission later. GreedyBot collects from slots 0 to 2.
Json MissionKey(std::int32_t slot, std::string_view field) {
  const auto r = game::MissionActions::Read(slot);
  if (!r) throw CommandError("unknown mission slot: " + std::to_string(slot));
  if (field == "type") return r->type;
  if (field == "target") return r->target;
  if (field == "cur") return r->cur;
  if (field == "reward") return r->reward;
  if (field == "desc") return r->desc;
  throw CommandError("unknown mission key: " + std::string(field));
}

Json AchievementKey(std::int32_t id, std::string_view field) {
  // The state, the count and the condition come from one reading, and the state is passed on as
  // Read gives it, without going through Name.
  const auto r = game::AchievementActions::Read(id);
  if (!r) throw CommandError("unknown achievement: " + std::to_string(id));
  if (field == "state") return r->state;
  if (field == "count") return r->count;
  if (field == "condition") return r->condition;
  throw CommandError("unknown achievement key: " + std::string(field));
}

Json UpgradeKey(std::int32_t id, std::string_view field) {
  // The row carries canBuy next to the level and the cost, so a script need not work out from its
  // gold whether the purchase is open.
  const auto r = game::UpgradeActions::Row(id);
  if (!r) throw CommandError("unknown upgrade: " + std::to_string(id));
  if (field == "level") return r->level;
  if (field == "cost") return r->cost;
  if (field == "canbuy") return r->canBuy;
  throw CommandError("unknown upgrade key: " + std::string(field));
}

Json ShopKey(std::int32_t id, std::string_view field) {
  // The title is the one field here, so the field is checked before the item is looked up. With
  // both wrong, the error names the field, unlike in the functions above.
  if (field != "title") throw CommandError("unknown shop key: " + std::string(field));
  const auto title = game::ShopActions::Title(id);
  if (!title) throw CommandError("unknown shop item: " + std::to_string(id));
  return *title;
}

// "boost.Boost_x2.left": the boost kinds go by name.
std::optional<Json> BoostKey(std::string_view key) {
  // The kind is a name and not a number, so SplitPattern would turn such a key down. It is cut out
  // between a fixed prefix and a fixed suffix instead.
  constexpr std::string_view prefix = "boost.", suffix = ".left";
  // The length is tested first. The key must be longer than 6 + 5 = 11 characters, which leaves at
  // least one for the kind and keeps the subtraction for the suffix from going below zero.
  // "boost.left", with 10 characters, is refused here although its ends match.
  if (key.size() <= prefix.size() + suffix.size() || key.substr(0, prefix.size()) != prefix ||
      key.substr(key.size() - suffix.size()) != suffix) {
    return std::nullopt;
  }
  // "boost.Boost_x2.left" has 19 characters, so the kind is the 19 - 6 - 5 = 8 characters from
  // position 6: "Boost_x2".
  const std::string_view kind = key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
  const auto left = game::BoostActions::BoostLeft(kind);
  // From here on the key has the form of a boost key, so an unknown kind is an error and not an
  // empty result that would send GetKey on to the next reader.
  if (!left) throw CommandError("unknown boost: " + std::string(kind));
  return Json(*left);
}

// The main camera: the scene's node with a camera. With the scene its
// controller's values (where it heads, the floor it announced last, the
// first-tap wait); without it the camera rests where it is, at floor 0,
// never waiting.
std::optional<Json> CameraKey(SimGame& sim, std::string_view key) {
  constexpr std::string_view prefix = "camera.";
  // An empty result hands the key on to the next reader. Once the prefix fits, this function
  // either answers or throws.
  if (key.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view field = key.substr(prefix.size());
  const engine::Camera* camera = &sim.Game().MainCamera();
  const engine::Node& node = *camera->GetNode();
  // The controller is asked for only while the scene is on, and the pointer stays null otherwise.
  // Every read of it below has to allow for that.
  const game::CameraViewMgr* control = sim.Game().SceneOn() ? &game::CameraViewMgr::Instance() : nullptr;
  if (field == "y") return Json(node.Position().y);
  // Without a controller the target is the camera's own height, so a script that waits until
  // "camera.y" meets "camera.target" finds them equal at once.
  if (field == "target") return Json(control ? control->targetPos.y : node.Position().y);
  if (field == "floor") return Json(control ? control->nowFloorNum : 0);
  if (field == "wait") return Json(control && control->isWait);
  if (field == "fov") return Json(camera->FieldOfView());
  // Both conditions are needed: an enabled camera does not count if its node, or a node above it,
  // is inactive.
  if (field == "enabled") return Json(camera->Enabled() && node.ActiveInHierarchy());
  throw CommandError("unknown camera key: " + std::string(field));
}

// The tower's views: those of the factory on screen. Without the scene
// there is no view, and the tower is empty.
std::optional<Json> SceneKey(SimGame& sim, std::string_view key) {
  constexpr std::string_view prefix = "scene.";
  if (key.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view field = key.substr(prefix.size());
  // Find may answer null, and the manager may have no current view. The counts below then answer 0
  // and "inchange" answers false, so a script can read them without the scene.
  const game::FactoryViewMgr* mgr = sim.Game().Find<game::FactoryViewMgr>();
  const game::FactoryView* view = mgr ? mgr->CurrentView() : nullptr;
  if (field == "inchange") return Json(mgr && mgr->InChange());
  if (field == "floors") return Json(view ? view->FloorViews().size() : 0);
  if (field == "products") {
    std::size_t products = 0;
    if (view) {
      // Adds up the products of each floor's view in the tower on screen only; other factories do
      // not count.
      for (const auto& [id, floor] : view->FloorViews()) products += floor->ProductCount();
    }
    return Json(products);
  }
  // The bills of the pile at the tower's foot: those on it, those falling.
  if (field == "bills") {
    const game::MoneyBundle* pile = view ? view->MoneyBundle() : nullptr;
    // The same two fields are given when there is no pile, so a script can read them without first
    // testing for null.
    if (!pile) return Json({{"pile", 0}, {"falling", 0}});
    std::size_t shown = 0;
    // The pile has a set of slots, and only those in the Show state count as bills lying on it.
    // With five slots of which three show, and two extra bills, the answer is pile 3 and falling
    // 2.
    for (const game::MoneyOnce& slot : pile->Slots()) shown += slot.State() == game::MoneyCdy::Show ? 1 : 0;
    return Json({{"pile", shown}, {"falling", pile->ExtraCount()}});
  }
  // The free pieces now in flight to the pile.
  if (field == "pieces") {
    const auto* pieces = sim.Game().Find<game::MiniProMgr>();
    return Json(pieces ? pieces->miniMonoCtrls.size() : 0);
  }
  // The manager serves as the sign that the scene is there; without it the scene is not touched
  // and the answer is 0.
  if (field == "projectiles") return Json(mgr ? game::ProjectilesInFlight(sim.Game().Scene()) : 0);
  // "floor.N.pos": where floor N's view stands in its tower.
  if (auto p = SplitPattern(field); p && p->kind == "floor" && p->field == "pos") {
    // The floor must be in the tower on screen. Unlike the counts above, a missing view is an
    // error, because no position could stand for it.
    const game::FloorView* floor = view ? view->GetFloorViewWithID(p->id) : nullptr;
    const engine::Node* root = floor ? floor->Trans() : nullptr;
    if (!root) throw CommandError("no floor view: " + std::to_string(p->id));
    // The position is relative to the parent node, so where the tower itself stands is not part of
    // it. The answer is an array in the order x, y, z.
    const glm::vec3& at = root->LocalPosition();
    return Json::array({at.x, at.y, at.z});
  }
  throw CommandError("unknown scene key: " + std::string(field));
}

// "setting.NAME": an option of the settings window, as SettingActions names
// it.
std::optional<Json> SettingKey(std::string_view key) {
  constexpr std::string_view prefix = "setting.";
  if (key.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view name = key.substr(prefix.size());
  const auto value = game::SettingActions::Get(name);
  if (!value) throw CommandError("unknown setting: " + std::string(name));
  // The option's value is a variant. The visitor passes on whichever type it holds, so a script
  // gets the value in its own type and not as text. A new type in the variant needs nothing here
  // as long as Json can be made from it.
  return std::visit([](const auto& v) { return Json(v); }, *value);
}

// The payback advisor's lines: the text under a coin button, or null when
// the button shows none (or is not there).
Json OrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

std::optional<Json> PaybackKey(SimGame& sim, std::string_view key) {
  constexpr std::string_view prefix = "payback.";
  if (key.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view field = key.substr(prefix.size());
  // Without the scene there is no tower, and reading never makes a window.
  const game::PaybackLabels* tower = sim.Game().Find<game::PaybackLabels>();
  game::WindowMgr& windows = game::WindowMgr::Instance();
  // The pointer doubles as the answer to whether the window is open: null means closed, and the
  // branches below test it before they use it.
  game::UpgradeWindow* window = windows.IsOpen<game::UpgradeWindow>() ? &windows.GetWindow<game::UpgradeWindow>() : nullptr;
  if (field == "unlock") return OrNull(tower ? tower->UnlockText() : std::nullopt);
  // The marker of the screen in front: the upgrade window's while it is
  // open, else the tower's.
  if (field == "best") {
    // An open window decides alone. If it has no best purchase the answer is null, and the tower's
    // marker behind it is not consulted.
    const std::optional<game::Purchase> best = window ? window->BestBuy()
                                               : tower ? tower->Best()
                                                       : std::nullopt;
    return best ? Json(game::PaybackAdvice::Name(*best)) : Json(nullptr);
  }
  // "floor.N", "upgrade.I".
  const std::size_t dot = field.find('.');
  // For "floor.12" the dot is at 5, which gives the kind "floor" and the id 12. Without a dot the
  // kind is the whole field and the id stays empty, so neither branch below can match.
  const std::string_view kind = field.substr(0, dot);
  const std::optional<std::int32_t> id =
      dot == std::string_view::npos ? std::nullopt : ParseId(field.substr(dot + 1));
  if (id && kind == "floor") return OrNull(tower ? tower->FloorText(*id) : std::nullopt);
  if (id && kind == "upgrade") {
    // A closed window, a row that is not there and a row with an empty text all answer null. A
    // script cannot tell them apart by this key.
    const game::UpgradeView* row = window ? window->FindRow(*id) : nullptr;
    return row && !row->paybackText.empty() ? Json(row->paybackText) : Json(nullptr);
  }
  // An id that is not a number also ends here, as in "floor.x", because the branches above ask for
  // an id.
  throw CommandError("unknown payback key: " + std::string(field));
}

// "stats.coins_earned": the statistics window's totals by their names, as
// numbers (seconds for the times).
std::optional<Json> StatsKey(std::string_view key) {
  constexpr std::string_view prefix = "stats.";
  if (key.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view name = key.substr(prefix.size());
  // Find turns the name into its row, and the row's id then fetches the total. The names are
  // therefore kept in StatsMgr alone, and a row added there can be read without a change here.
  const game::StatRow* row = game::StatsMgr::Find(name);
  if (!row) throw CommandError("unknown stats key: " + std::string(name));
  return Json(game::StatsMgr::Instance().Value(row->id));
}

}  // namespace

// Answers one get. The key is tried as a complete name, then by its prefix, then as kind, id and
// field. The first reader that recognises it gives the value, and errors inside a reader leave as
// CommandError without trying the rest.
Json GetKey(SimGame& sim, const Args& args) {
  const std::string& key = args.Word(0);
  // The keys that name something more: a template, a sound, by its name.
  if (key == "pool.instances") {
    args.ExpectAtMost(2);
    return game::ObjectPool::Instance().InstanceCount(args.Word(1));
  }
  if (key == "sound.played") {
    args.ExpectAtMost(2);
    return game::SoundMgr::Instance().StartCount(args.Word(1));
  }
  args.ExpectAtMost(1);
  const auto& simple = SimpleKeys();
  // Complete names go first. "boost.mul" is answered here, although it shares its prefix with the
  // keys that BoostKey reads.
  if (auto it = simple.find(key); it != simple.end()) return it->second();
  // An empty result from a reader means that the key is not its own, so the next one is tried.
  // Their prefixes all differ, so no key can be claimed by two of them.
  if (auto boost = BoostKey(key)) return *boost;
  if (auto camera = CameraKey(sim, key)) return *camera;
  if (auto scene = SceneKey(sim, key)) return *scene;
  if (auto setting = SettingKey(key)) return *setting;
  if (auto payback = PaybackKey(sim, key)) return *payback;
  if (auto stats = StatsKey(key)) return *stats;
  // "floor.12.level" comes this far because no prefix above fits it, and then goes to FloorKey
  // with 12 and "level". A key such as "scene.floor.3.pos" has already been answered by SceneKey.
  if (auto p = SplitPattern(key)) {
    if (p->kind == "floor") return FloorKey(p->id, p->field);
    if (p->kind == "factory") return FactoryKey(p->id, p->field);
    if (p->kind == "world") return WorldKey(p->id, p->field);
    if (p->kind == "ceo") return CeoKey(p->id, p->field);
    if (p->kind == "upgrade") return UpgradeKey(p->id, p->field);
    if (p->kind == "shop") return ShopKey(p->id, p->field);
    if (p->kind == "mission") return MissionKey(p->id, p->field);
    if (p->kind == "achievement") return AchievementKey(p->id, p->field);
  }
  // Reached by a key of no known form, by one whose middle part is not a number, such as
  // "floor.x.level", and by one whose kind is not listed above.
  throw CommandError("unknown key: " + std::string(key));
}

}  // namespace sim
