// The payback advisor's rules: the line under a purchase's button, the best
// buy among the purchases of a screen, and when a screen works them out.
#include "game/features/PaybackAdvice.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/core/SettingsMgr.h"
#include "tests/support/TestGame.h"

namespace game {
namespace {

// Checks the payback rules with tables whose rows carry a name that SCOPED_TRACE prints on
// failure. Make builds purchases by hand, so the tests of text, best buy and naming need no game;
// the pacer test creates one and switches a setting in it. Best returns an index into the list it
// is given, or nothing when no purchase has a line. The pacer keeps its state from one row to the
// next, so the order of its steps matters.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The time is price / added only when added is above zero. Zero, negative and NaN incomes all fail
// that comparison and get infinity, so there is no division by zero and no negative time.
Purchase Make(double price, double added, bool permit = false, PurchaseKind kind = PurchaseKind::FloorLevel,
              std::int32_t id = 1) {
  Purchase p;
  p.kind = kind;
  p.id = id;
  p.price = price;
  p.addedIncome = added;
  p.returnSeconds = added > 0.0 ? price / added : kInf;
  p.startsPermit = permit;
  return p;
}

TEST(PaybackAdviceTest, TheLineSaysWhenThePurchaseHasEarnedItsPriceBack) {
  // The permit row doubles the price: 2 * 500 / 5 = 200 s, or 3m 20s. 1e300 / 1e-300 overflows to
  // infinity, while 100 / infinity gives 0 s, a finite time that must still produce no line.
  const struct {
    const char* what;
    double price, added;
    bool permit;
    const char* text;
  } cases[] = {
      {"seconds", 45.0, 1.0, false, "pays back in 45s"},
      {"minutes", 1000.0, 5.0, false, "pays back in 3m 20s"},
      {"hours", 7500.0, 1.0, false, "pays back in 2h 05m"},
      {"days", 273600.0, 1.0, false, "pays back in 3d 4h"},
      {"a permit counts its second payment", 500.0, 5.0, true, "pays back in 3m 20s"},
      {"free: the button says so", 0.0, 5.0, false, ""},
      {"adds nothing", 100.0, 0.0, false, ""},
      {"takes income away", 100.0, -3.0, false, ""},
      {"never within a double", 1e300, 1e-300, false, ""},
      {"an endless income", 100.0, kInf, false, ""},
      {"no price", kNaN, 1.0, false, ""},
      {"no income", 100.0, kNaN, false, ""},
      {"an endless price", kInf, 1.0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Purchase p = Make(c.price, c.added, c.permit);
    EXPECT_EQ(PaybackAdvice::Text(p), c.text);
    // Only a purchase with a line has a time.
    EXPECT_EQ(PaybackAdvice::Seconds(p).has_value(), std::string(c.text) != "");
  }
}

TEST(PaybackAdviceTest, TheBestBuyPaysBackSoonestAndHasALine) {
  using K = PurchaseKind;
  // In the quickest row the times are 100, 50 and 90 s, so index 1 wins. In the tie rows every
  // time is 100 s and the expected winner stands second, so simply keeping the first entry would
  // fail.
  const struct {
    const char* what;
    std::vector<Purchase> shown;
    std::optional<std::size_t> best;
  } cases[] = {
      {"nothing on screen", {}, std::nullopt},
      {"nothing with a line", {Make(0.0, 5.0), Make(100.0, 0.0)}, std::nullopt},
      {"the quickest", {Make(100.0, 1.0), Make(100.0, 2.0), Make(90.0, 1.0)}, 1},
      {"not the cheapest", {Make(10.0, 0.01), Make(1e6, 1e5)}, 1},
      {"a free one has no line", {Make(0.0, 1.0), Make(100.0, 10.0)}, 1},
      // 2 x 100 / 2 = 100 s against 60 s: the permit's own price alone would win.
      {"a permit pays twice", {Make(100.0, 2.0, true), Make(60.0, 1.0)}, 1},
      {"a permit that wins twice over", {Make(100.0, 5.0, true), Make(60.0, 1.0)}, 0},
      {"equal times: the cheaper",
       {Make(200.0, 2.0, false, K::Upgrade, 101), Make(100.0, 1.0, false, K::FloorLevel, 3)}, 1},
      {"equal times and prices: by kind",
       {Make(100.0, 1.0, false, K::Upgrade, 101), Make(100.0, 1.0, false, K::FloorLevel, 3)}, 1},
      {"then by id",
       {Make(100.0, 1.0, false, K::FloorLevel, 4), Make(100.0, 1.0, false, K::FloorLevel, 3)}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PaybackAdvice::Best(c.shown), c.best);
  }
}

TEST(PaybackAdviceTest, APurchaseIsNamedByKindAndId) {
  EXPECT_EQ(PaybackAdvice::Name(Make(1.0, 1.0, false, PurchaseKind::FloorLevel, 3)), "FloorLevel 3");
  EXPECT_EQ(PaybackAdvice::Name(Make(1.0, 1.0, false, PurchaseKind::FloorUnlock, 4)), "FloorUnlock 4");
  EXPECT_EQ(PaybackAdvice::Name(Make(1.0, 1.0, false, PurchaseKind::Upgrade, 101)), "Upgrade 101");
}

TEST(PaybackAdviceTest, APacedScreenRefreshesAfterAChangeAtMostFourTimesASecond) {
  test::TempDir dir;
  // Declared after the directory, so the game is destroyed first, while its directory still
  // exists.
  std::unique_ptr<Game> g = test::MakeGame(dir.Path());
  enum class Step { Frame, Change, Setting, Filled };
  // The change 0.1 s after a refresh stays owed until 0.1 + 0.1 + 0.06 = 0.26 s have passed, just
  // over a quarter second. The last row has waited long enough too, at 0.3 s, and is not due only
  // because Done cancelled the debt.
  const struct {
    Step step;
    double dt;
    bool due;
    const char* what;
  } steps[] = {
      {Step::Frame, 0.0, true, "the first frame draws"},
      {Step::Frame, 1.0, false, "nothing changed"},
      {Step::Change, 0.1, true, "a change after a quiet second: at once"},
      {Step::Change, 0.1, false, "another, 0.1 s after the refresh"},
      {Step::Frame, 0.1, false, "0.2 s after it"},
      {Step::Frame, 0.06, true, "0.26 s after it"},
      {Step::Frame, 0.5, false, "nothing owed"},
      {Step::Change, 0.0, true, "a change, and time enough"},
      {Step::Setting, 0.01, true, "the settings changed: at once"},
      {Step::Frame, 0.01, false, "once only"},
      {Step::Change, 0.0, false, "a change just after"},
      {Step::Filled, 0.3, false, "the screen filled itself meanwhile: nothing owed"},
  };
  PaybackPacer pacer;
  bool on = true;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.step == Step::Change) pacer.MarkDirty();
    // Flips the value at each use, so the setter receives a different value from the last one.
    if (s.step == Step::Setting) SettingsMgr::Instance().SetPaybackAdvisor(on = !on);
    if (s.step == Step::Filled) pacer.Done();
    // Runs after the step's action, so a change or setting can be answered in the same frame. A
    // true answer settles the debt by itself, since the loop calls Done only for a Filled step.
    EXPECT_EQ(pacer.Due(s.dt), s.due);
  }
}

}  // namespace
}  // namespace game
