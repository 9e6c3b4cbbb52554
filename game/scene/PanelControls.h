#pragma once
// The few things every panel of the main screen does with its controls:
// show or hide them only when that changes (a gated button is written only
// when its gate moves), write a text only when it differs, and attach click
// handlers on opening that go again on closing. Controls are found once by
// path; a path the template lacks gives none, and every call here takes
// none quietly, so a panel on a template still being drawn runs as far as
// its controls exist.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/WeakNode.h"
#include "engine/scene/Node.h"
#include "game/features/FeaturesLimitMgr.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

// Shown exactly when `feature` is open; the shown state is set only when it
// differs.
void CheckBtn(engine::Node* control, FeaturesType feature);
void SetShown(engine::Node* control, bool shown);
// `parent`'s child `path`, or none (also for no parent).
engine::Node* FindChild(engine::Node* parent, std::string_view path);
// The text component on `parent`'s child `path` (on `parent` itself for an
// empty path), or none.
engine::ui::Text* FindText(engine::Node* parent, std::string_view path);
void SetText(engine::ui::Text* text, std::string value);

// A refresh that waits until the interface is read or drawn: Mark() as often
// as the values behind it change, and it runs once, before the next layout
// of the interface. Armed while its panel is open.
class DeferredRefresh {
 public:
  explicit DeferredRefresh(std::function<void()> refresh) : refresh_(std::move(refresh)) {}
  DeferredRefresh(const DeferredRefresh&) = delete;
  DeferredRefresh& operator=(const DeferredRefresh&) = delete;
  ~DeferredRefresh() { Disarm(); }

  void Arm();
  void Disarm();
  void Mark() { dirty_ = true; }

 private:
  std::function<void()> refresh_;
  bool dirty_ = false;
  int handle_ = 0;
  engine::WeakNode ui_;  // the interface root it waits on
};

// The click handlers a panel attaches while it is open.
class ClickHandlers {
 public:
  ClickHandlers() = default;
  ClickHandlers(const ClickHandlers&) = delete;
  ClickHandlers& operator=(const ClickHandlers&) = delete;

  // Nothing for a control without a button.
  void Add(engine::Node* control, std::function<void()> onClick);
  // Detaches all of them; the controls must still exist.
  void Clear();
  std::size_t size() const { return added_.size(); }

 private:
  struct Added {
    engine::ui::Button* button;
    int handle;
  };
  std::vector<Added> added_;
};

}  // namespace game
