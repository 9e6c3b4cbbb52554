#include "game/features/PaybackAdvice.h"

#include <cmath>
#include <tuple>

#include "game/core/DurationText.h"
#include "game/core/SettingsMgr.h"

namespace game {

std::optional<double> PaybackAdvice::Seconds(const Purchase& purchase) {
  if (!(purchase.price > 0.0) || !(purchase.addedIncome > 0.0)) return std::nullopt;
  // The permit's payment earns nothing by itself: the opening pays it again.
  const double seconds = purchase.startsPermit ? 2.0 * purchase.returnSeconds : purchase.returnSeconds;
  // An endless wait, or one that rounds to nothing, says nothing either.
  if (!(seconds > 0.0) || !std::isfinite(seconds)) return std::nullopt;
  return seconds;
}

std::string PaybackAdvice::Text(const Purchase& purchase) {
  const std::optional<double> seconds = Seconds(purchase);
  if (!seconds) return {};
  const std::string span = DurationText::Short(*seconds);
  if (span.empty()) return {};
  return std::string(kPrefix) + span;
}

std::optional<std::size_t> PaybackAdvice::Best(const std::vector<Purchase>& shown) {
  std::optional<std::size_t> best;
  std::tuple<double, double, std::int32_t, std::int32_t> bestKey;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const Purchase& p = shown[i];
    const std::optional<double> seconds = Seconds(p);
    if (!seconds) continue;
    // Equal times go to the cheaper purchase, then by kind and id, so the
    // marker never flickers between two of them.
    const auto key = std::make_tuple(*seconds, p.price, static_cast<std::int32_t>(p.kind), p.id);
    if (!best || key < bestKey) {
      best = i;
      bestKey = key;
    }
  }
  return best;
}

std::string PaybackAdvice::Name(const Purchase& purchase) {
  return std::string(EnumName(purchase.kind)) + " " + std::to_string(purchase.id);
}

bool PaybackPacer::Due(double dt) {
  since_ += dt > 0.0 ? dt : 0.0;
  const std::uint64_t revision = SettingsMgr::Instance().Revision();
  const bool settingsChanged = !revisionSeen_ || revision != revision_;
  if (!settingsChanged && !(dirty_ && since_ >= kInterval)) return false;
  Done();
  return true;
}

void PaybackPacer::Done() {
  dirty_ = false;
  since_ = 0.0;
  revision_ = SettingsMgr::Instance().Revision();
  revisionSeen_ = true;
}

}  // namespace game
