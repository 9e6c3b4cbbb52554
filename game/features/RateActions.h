#pragma once
// The rating question's two buttons as the headless driver and the screens
// press them. Only an open question can be answered.
namespace game {

class RateActions {
 public:
  // Answers whether the question was open (and so was answered).
  static bool OnAnswer(bool yes);
};

}  // namespace game
