#pragma once
// The shop's controls as the player reaches them: the coin and diamond "+"
// buttons of the top bar open the shop, and each row has a buy button. The
// screens and the headless driver call these.
#include <cstdint>
#include <optional>
#include <string>

namespace game {

class ShopActions {
 public:
  enum class BuyResult { Bought, Refused, NoSuchOffer };

  // Opens the shop when it is not open, then presses the buy button of the
  // row of offer `itemId`. A refusal the player should hear about is shown
  // as a toast ("Not much diamonds").
  static BuyResult OnBuyClick(std::int32_t itemId);

  // The title the row of offer `itemId` shows: while the shop is open, the
  // row's text; otherwise the text it would get if the shop opened now.
  // None for an id the shop screen has no row for.
  static std::optional<std::string> Title(std::int32_t itemId);
};

}  // namespace game
