// The `do ACTION` player actions and the `set` fixtures: each calls the
// function the game's own button calls.
#include <functional>
#include <map>
#include <string>

#include "app/sim/Script.h"
#include "game/data/Enums.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EconomyActions.h"
#include "game/economy/FactoryInfo.h"
#include "game/economy/FactoryMgr.h"
#include "game/economy/OfflineWindow.h"
#include "game/economy/ResetFloorWindow.h"
#include "game/economy/SceneOverlays.h"
#include "game/features/AchievementActions.h"
#include "game/features/CEOActions.h"
#include "game/features/BoostActions.h"
#include "game/features/MissionActions.h"
#include "game/features/RateActions.h"
#include "game/features/ShopActions.h"
#include "game/features/SpinActions.h"
#include "game/features/TipActions.h"
#include "game/features/UpgradeActions.h"
#include "game/features/SettingActions.h"
#include "game/ui/WindowMgr.h"

namespace sim {

namespace {

using game::EconomyActions;

// Reads a word as a 32-bit id. Integer yields a long, which is wider than 32 bits on some
// platforms, so the range is tested before the cast: 3000000000 is refused with the word as typed
// instead of turning into some other id.
std::int32_t Id(const Args& a, std::size_t i) {
  const long v = a.Integer(i);
  if (v < INT32_MIN || v > INT32_MAX) throw CommandError("out of range: " + a.Word(i));
  return static_cast<std::int32_t>(v);
}

using Action = std::function<Json(const Args&)>;

// The text a script compares against. Whatever is neither Bought nor Refused reads as NoSuchOffer,
// so a new result needs its own branch here to be told apart.
std::string ShopResult(game::ShopActions::BuyResult r) {
  using R = game::ShopActions::BuyResult;
  return r == R::Bought ? "Bought" : r == R::Refused ? "Refused" : "NoSuchOffer";
}

std::string TipResult(game::TipActions::Result r) {
  using R = game::TipActions::Result;
  // There is no default case, so a compiler that warns about unhandled enumerators can point at a
  // result added later. The empty text after the switch only serves a value outside the listed
  // ones.
  switch (r) {
    case R::Done: return "Done";
    case R::Refused: return "Refused";
    case R::NoSuchButton: return "NoSuchButton";
    case R::Covered: return "Covered";
    case R::NoWindow: return "NoWindow";
  }
  return "";
}

// Word 1 is the button and word 2 the control on its window. Both are read and checked before the
// click, so a bad word throws without having touched the game.
Json Tip(const Args& a) {
  a.ExpectAtMost(3);
  const std::int32_t button = Id(a, 1);
  const std::string& control = a.Word(2);
  using C = game::TipActions::Control;
  // OK is the starting value, so "ok" needs no assignment below and only has to be kept out of the
  // error branch.
  C c = C::OK;
  if (control == "ad") c = C::AD;
  else if (control == "close") c = C::Close;
  else if (control != "ok") throw CommandError("tip takes ok, ad or close");
  return TipResult(game::TipActions::OnTipClick(button, c));
}

// The table is built on the first call and shared from then on. A handler gets the whole argument
// list with the action's own name as word 0, so parameters start at word 1 and ExpectAtMost(1)
// means an action without parameters. Every handler checks the word count before it clicks
// anything.
const std::map<std::string, Action, std::less<>>& Actions() {
  static const std::map<std::string, Action, std::less<>> actions = {
      {"unlock", [](const Args& a) { a.ExpectAtMost(1); return Json(EconomyActions::OnUnlockClick()); }},
      {"skip",
       [](const Args& a) {
         a.ExpectAtMost(2);
         const std::string& how = a.Word(1);
         if (how == "diamond") return Json(EconomyActions::OnSkipClick());
         if (how == "ad") return Json(EconomyActions::OnADClick());
         // A word that is neither choice is an error in the script, kept apart from the value a
         // click itself answers with.
         throw CommandError("skip takes diamond or ad");
       }},
      {"upgrade", [](const Args& a) { a.ExpectAtMost(2); return Json(EconomyActions::OnUpgradeClick(Id(a, 1))); }},
      {"prestige", [](const Args& a) { a.ExpectAtMost(2); return Json(EconomyActions::OnPrestigeClick(Id(a, 1))); }},
      {"reset",
       [](const Args& a) {
         // The prestige button of the floor's overlay, shown only while the
         // floor may prestige: it opens the prestige window.
         a.ExpectAtMost(2);
         game::FactoryInfo* factory = game::FactoryMgr::Instance().GetCurrentFactory();
         // The floor is looked up in the factory on screen, since the overlay belongs to that
         // tower. Without a current factory it stays null and the answer below is false.
         game::FloorInfo* floor = factory ? factory->GetFloorInfoFromID(Id(a, 1)) : nullptr;
         // The null test must come first, because IsPrestigeMode takes a reference. A missing
         // floor and one that may not prestige both answer false: there is no button to tap.
         if (!floor || !game::FloorUI::IsPrestigeMode(*floor)) return Json(false);
         // This only opens the window for the floor; the prestige click is the separate "prestige"
         // action.
         game::ResetFloorWindow::Open(floor);
         return Json(true);
       }},
      {"collect", [](const Args& a) { a.ExpectAtMost(1); return Json(EconomyActions::OnCollectClick()); }},
      {"next", [](const Args& a) { a.ExpectAtMost(1); return Json(EconomyActions::OnNextClick()); }},
      {"prev", [](const Args& a) { a.ExpectAtMost(1); return Json(EconomyActions::OnPreClick()); }},
      {"portal", [](const Args& a) { a.ExpectAtMost(1); return Json(EconomyActions::OnPortalClick()); }},
      {"enterworld",
       [](const Args& a) { a.ExpectAtMost(1); return Json(EconomyActions::OnEnterNextWorldClick()); }},
      {"ceo.hire", [](const Args& a) { a.ExpectAtMost(1); return Json(game::CEOActions::OnHireClick()); }},
      {"ceo.up", [](const Args& a) { a.ExpectAtMost(2); return Json(game::CEOActions::OnUpgradeClick(Id(a, 1))); }},
      {"mission",
       [](const Args& a) { a.ExpectAtMost(2); return Json(game::MissionActions::OnCollectClick(Id(a, 1))); }},
      {"achievement",
       [](const Args& a) { a.ExpectAtMost(2); return Json(game::AchievementActions::OnCollectClick(Id(a, 1))); }},
      {"upgrade.buy",
       [](const Args& a) { a.ExpectAtMost(2); return Json(game::UpgradeActions::OnBuyClick(Id(a, 1))); }},
      {"upgrade.free",
       [](const Args& a) { a.ExpectAtMost(2); return Json(game::UpgradeActions::OnFreeClick(Id(a, 1))); }},
      {"fly",
       [](const Args& a) {
         // The tap on the flying bonus opens its window; its button takes
         // the advertisement.
         a.ExpectAtMost(1);
         // The reward button is pressed only if the first tap succeeded; otherwise the answer is
         // false and no advertisement is asked for.
         if (!game::BoostActions::OnFlyClick()) return Json(false);
         return Json(game::BoostActions::OnFlyRewardClick());
       }},
      {"shop", [](const Args& a) { a.ExpectAtMost(2); return Json(ShopResult(game::ShopActions::OnBuyClick(Id(a, 1)))); }},
      {"spin",
       [](const Args& a) {
         a.ExpectAtMost(1);
         // The answer tells whether the advertisement was shown, not what the wheel gives. Any
         // result other than AdShown reads as AdNotReady.
         return Json(game::SpinActions::OnSpinClick() == game::SpinWindow::ClickResult::AdShown ? "AdShown"
                                                                                                 : "AdNotReady");
       }},
      {"tip", Tip},
      {"rate",
       [](const Args& a) {
         a.ExpectAtMost(2);
         const std::string& answer = a.Word(1);
         // Both answers are spelled out, so that a typing slip such as "y" is an error and does
         // not count as a no.
         if (answer != "yes" && answer != "no") throw CommandError("rate takes yes or no");
         return Json(game::RateActions::OnAnswer(answer == "yes"));
       }},
      {"offline",
       [](const Args& a) -> Json {
         a.ExpectAtMost(2);
         auto& window = game::WindowMgr::Instance().GetWindow<game::OfflineWindow>();
         // The buttons go by number: 1 closes, 2 takes the advertisement, 3 pays with diamonds.
         // The action answers null in all three cases, so a script sees the effect by reading keys
         // afterwards.
         const std::string& button = a.Word(1);
         if (button == "1") window.OnCloseClick();
         else if (button == "2") window.OnADClick();
         else if (button == "3") window.OnDiamondClick();
         else throw CommandError("offline takes 1, 2 or 3");
         return nullptr;
       }},
      {"setting",
       [](const Args& a) -> Json {
         a.ExpectAtMost(3);
         // Set answers with the reason for a refusal, and an empty text means the value was taken.
         // The reason becomes the command's error unchanged.
         const std::string refused = game::SettingActions::Set(a.Word(1), a.Word(2));
         if (!refused.empty()) throw CommandError(refused);
         return nullptr;
       }},
      // The statistics window, opened by name as the settings window opens it.
      {"stats",
       [](const Args& a) {
         a.ExpectAtMost(1);
         game::WindowMgr::Instance().OpenWindow("StatsWindow");
         // The window is asked after the opening, so the answer reports the state reached rather
         // than that the call was made.
         return Json(game::WindowMgr::Instance().IsOpen("StatsWindow"));
       }},
  };
  return actions;
}

}  // namespace

// Runs one action by name. For "upgrade 12" word 0 finds the handler, which reads 12 from word 1
// and passes it to OnUpgradeClick. The game object is not needed, as the handlers reach the game
// through its managers and action classes.
Json DoAction(SimGame&, const Args& args) {
  const std::string& name = args.Word(0);
  const auto& actions = Actions();
  auto it = actions.find(name);
  if (it == actions.end()) throw CommandError("unknown action: " + name);
  return it->second(args);
}

// Writes a currency straight into CurrencyMgr, with no button in between. The value replaces the
// balance and is not added to it.
Json SetFixture(SimGame&, const Args& args) {
  args.ExpectAtMost(2);
  const std::string& what = args.Word(0);
  // The amount is read before the name is compared, so nothing is written until both words have
  // been understood: "set silver 5" parses the 5, then throws with both balances untouched.
  const double value = args.Amount(1);
  if (what == "gold") game::CurrencyMgr::Instance().SetGold(value);
  else if (what == "diamond") game::CurrencyMgr::Instance().SetDiamond(value);
  else throw CommandError("set takes gold or diamond");
  return nullptr;
}

}  // namespace sim
