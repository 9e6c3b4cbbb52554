#pragma once
// The message toast: a one-line text over the game that every screen uses to
// report a refusal ("Not much cash") or a gain ("Get {0} Cash!"). It stays
// closeTime seconds, then its strip fades out while rising for
// kCloseDelay seconds, and the window closes. A tap on it cuts the stay
// short. A new text while it is up starts its stay over, so a refusal that
// comes late in the stay (or while the strip fades) is still readable.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/anim/TweenRunner.h"
#include "engine/anim/WeakNode.h"
#include "engine/base/Routine.h"
#include "game/ui/WindowMgr.h"

namespace engine::ui {
class CanvasGroup;
}

namespace game {

class MsgTipWindow : public BaseWindowWrapper<MsgTipWindow> {
 public:
  // A toast goes on its own.
  bool TakesEscape() const override { return false; }
  static constexpr const char* kWindowName = "MsgTipWindow";
  static constexpr float kCloseTime = 1.5f;
  // The strip's closing animation, after which the window closes.
  static constexpr double kCloseDelay = 0.5;
  // How far the strip rises (reference pixels) while it fades out.
  static constexpr float kCloseRise = 36.0f;

  MsgTipWindow() = default;

  // `title` formatted with `args` ("{0}" placeholders) on the strip, then the
  // toast opens, or starts its stay over when it is up already.
  static void ShowTip(std::string_view title, std::initializer_list<std::string_view> args = {});

  const std::string& Text() const { return text_; }
  // The text shown last in this game, if any.
  static std::optional<std::string> LastShown();

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void OnClose() override;
  void InitMsg() override;
  void ClearMsg() override;
  void Update(double dt) override;

  // The close button: the stay ends on the next frame, unless the strip is
  // already on its way out.
  void OnCloseClick();
  // Whether the closing animation plays and the window closes once it ends.
  bool Closing() const;

  // Seconds the current text has been up.
  float curTime = 0.0f;
  float closeTime = kCloseTime;

 private:
  void Restart();
  void ResetStrip();
  void PlayClose();
  void DropClose();
  engine::Routine CloseLater();

  std::string text_;
  bool shown_ = false;
  engine::WeakNode txtTitle_;
  engine::WeakNode imgBG_;
  engine::WeakNode btnClose_;
  engine::ui::CanvasGroup* bgGroup_ = nullptr;  // on imgBG_, lives with it
  glm::vec2 bgHome_{0.0f};                      // the strip's place at rest
  int closeListener_ = 0;
  engine::TweenId fade_;
  engine::TweenId rise_;
  engine::RoutineHandle coDelay_;
};

}  // namespace game
