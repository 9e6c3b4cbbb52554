#pragma once
// The CEO panel in the main screen's left column ("LeftPanel/CEO" of the top
// panel): its own button opens the CEO window, and below it one portrait
// button per hired CEO, in table order, each opening that CEO up close. The
// panel is one row taller per portrait; hires and levels (CEOUpgrade) are
// followed while the top panel is open.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/WeakNode.h"
#include "engine/scene/Node.h"
#include "game/core/Send.h"
#include "game/scene/PanelControls.h"

namespace engine {
class Template;
}
namespace engine::ui {
class GridLayout;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace game {

// One portrait: a copy of "ui/Prefab/CEOBtn" named "CEO" + the CEO's Index.
class CEOBtnView {
 public:
  CEOBtnView(engine::Node* item, std::int32_t index);

  std::int32_t Index() const { return index_; }
  engine::Node* ItemGO() const { return item_.Get(); }
  void Refresh();

 private:
  std::int32_t index_;
  engine::WeakNode item_;
  engine::ui::Image* imgIcon_ = nullptr;
};

class CEOPanelProxy {
 public:
  static constexpr std::string_view kButtonTemplate = "CEOBtn";
  static constexpr std::string_view kNamePrefix = "CEO";

  // `item` is "LeftPanel/CEO" of the top panel; none runs the model only.
  explicit CEOPanelProxy(engine::Node* item);
  CEOPanelProxy(const CEOPanelProxy&) = delete;
  CEOPanelProxy& operator=(const CEOPanelProxy&) = delete;

  // The top panel opens: the portraits as they stand, then listen.
  void SetData();
  void ClearData();
  // A portrait for every hired CEO still without one; the height follows.
  void Refresh();

  // The CEOs with a portrait, top down (table order).
  std::vector<std::int32_t> ShownCEOs() const;
  // The panel's height: its own button's row and one row per portrait.
  float Height() const { return height_; }
  engine::Node* ItemGO() const { return item_; }

 private:
  void OnCEOUpgrade(const MsgArgs& args);
  void AddButton(std::int32_t index);
  void RefreshHeight();

  engine::Node* item_;
  engine::Node* btnCEO_ = nullptr;
  engine::ui::RectTransform* rectTr_ = nullptr;
  engine::ui::GridLayout* gridLayout_ = nullptr;
  std::shared_ptr<const engine::Template> buttonCopy_;
  std::vector<CEOBtnView> viewList_;
  float height_ = 0.0f;
  bool open_ = false;
  ClickHandlers clicks_;
  Subscriptions subscriptions_;
};

}  // namespace game
