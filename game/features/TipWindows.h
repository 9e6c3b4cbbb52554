#pragma once
// The windows a tip button opens. The news, guide and cash-gift windows
// share TipInfoWindow: each opening refreshes the window from its tip, and
// before the window closes the tip goes back to its group (Recycle). The
// treasure chest has a window of its own: sell it, or close it unsold; it
// goes back to its group either way.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/WeakNode.h"
#include "game/core/Types.h"
#include "game/features/TipInfo.h"
#include "game/ui/WindowMgr.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class TipGiftInfo;

// The controls every tip window shares, found once in its template.
struct TipWindowCtrls {
  static constexpr std::string_view txtTitle = "Root/BG/txtTitle";
  static constexpr std::string_view txtDesc = "Root/BG/txtDesc";
  static constexpr std::string_view imgIcon = "Root/BG/imgIcon";
  static constexpr std::string_view btnOK = "Root/BG/btnOK";
  static constexpr std::string_view btnClose = "Root/BG/btnClose";

  // Finds the texts and the icon under `root`; nothing without one.
  void Find(const engine::Node* root);
  // Copies a text or a sprite to its control; an empty one keeps the
  // template's.
  static void Show(engine::ui::Text* text, const std::string& value);
  static void ShowIcon(engine::ui::Image* image, const std::string& sprite);
  // Wires the button at `path` to `onClick`, once.
  static void Wire(const engine::Node* root, std::string_view path, std::function<void()> onClick);
  // Where an element of the window stands, in interface pixels, as the
  // flying coins take it: laid out first, as the screen may have changed
  // size since the window was last drawn.
  static Vec3 Position(engine::Node* root, std::string_view path);

  engine::ui::Text* title = nullptr;
  engine::ui::Text* desc = nullptr;
  engine::ui::Image* icon = nullptr;
};

template <class W>
class TipInfoWindow : public BaseWindowWrapper<W> {
 public:
  // Filled before it shows, so the opening animation shows the tip.
  void OnPreOpen() override { Refresh(); }
  void OnSettingsChange() override { Refresh(); }
  void OnPreClose() override {
    if (!tipInfo) return;
    TipInfo* tip = tipInfo;
    tipInfo = nullptr;
    tip->Recycle();
  }

  // The window's buttons; each answers whether it acted.
  virtual bool OnCloseClick() { return false; }
  virtual bool OnOKClick() { return false; }
  virtual void Refresh() {}

  void InitCtrl() override {
    engine::Node* root = this->Root();
    if (!root) return;
    ctrls_.Find(root);
    TipWindowCtrls::Wire(root, TipWindowCtrls::btnOK, [this] { OnOKClick(); });
    TipWindowCtrls::Wire(root, TipWindowCtrls::btnClose, [this] { OnCloseClick(); });
  }

  // The tip shown, until the window closes.
  TipInfo* tipInfo = nullptr;
  std::string txtTitle;
  std::string txtBtn;
  std::string imgIcon;

 protected:
  TipInfoWindow() = default;
  // The fields shared by every tip window, onto the screen.
  void ShowFields(const std::string& desc) {
    TipWindowCtrls::Show(ctrls_.title, txtTitle);
    TipWindowCtrls::Show(ctrls_.desc, desc);
    TipWindowCtrls::ShowIcon(ctrls_.icon, imgIcon);
  }
  TipWindowCtrls ctrls_;
  // A window that is not open has no buttons to press.
  bool Close() {
    if (!this->HasOpen()) return false;
    WindowMgr::Instance().CloseWindow<W>();
    return true;
  }
};

class TipNewsWindow : public TipInfoWindow<TipNewsWindow> {
 public:
  static constexpr const char* kWindowName = "TipNewsWindow";

  void SetData(TipInfo* tip) { tipInfo = tip; }
  void Refresh() override;
  bool OnOKClick() override { return Close(); }
  bool OnCloseClick() override { return Close(); }

  std::string txtDesc;
};

class TipGuideWindow : public TipInfoWindow<TipGuideWindow> {
 public:
  static constexpr const char* kWindowName = "TipGuideWindow";

  // Only a guide can be shown here.
  void SetData(TipInfo* tip);
  void Refresh() override;
  // Opens the screen the guide points at (the wheel, the shop or the
  // research screen), then closes.
  bool OnOKClick() override;
  bool OnCloseClick() override { return Close(); }

  std::string txtDesc;
};

// The cash gift: take it, or watch an advertisement for ten times as much.
// The plain take button appears 2 s after the window first opens and stays.
class TipGiftWindow : public TipInfoWindow<TipGiftWindow> {
 public:
  static constexpr const char* kWindowName = "TipGiftWindow";
  static constexpr std::int32_t kFlyCoinCount = 10;

  static constexpr std::string_view kTxtReward = "Root/BG/Reward/txtCount";
  static constexpr std::string_view kBtnAD = "Root/BG/btnAD";
  static constexpr std::string_view kTxtADReward = "Root/BG/btnAD/txtCount";
  static constexpr std::string_view kTxtADMul = "Root/BG/btnAD/txtMul";

  TipGiftWindow();

  void InitCtrl() override;

  // Draws the reward for `tip` and opens; only a gift can be opened here.
  static bool OpenWindow(TipInfo* tip);

  void OnOpen() override;
  void Refresh() override;
  // The take button; a press before it appears does nothing.
  bool OnOKClick() override;
  // The advertisement button; "Please wait, AD not ready" without one.
  bool OnADClick();
  bool OnCloseClick() override { return Close(); }
  // Pays `mul` times the reward, flies the coins and closes.
  void CollectReward(double mul);

  bool OkShown() const { return okShown_; }
  // The take button appears, for good.
  void ShowOK();

  double adMul = 10.0;
  double reward = 0.0;
  std::string txtDesc;
  std::string txtReward;
  std::string txtADReward;
  std::string txtADMul;
  // Where the flying coins start: the advertisement button, at the moment
  // of paying; no place on screen without a window.
  Vec3 adButtonPosition{};

 private:
  bool okShown_ = false;
  engine::WeakNode okButton_;
  engine::ui::Text* rewardText_ = nullptr;
  engine::ui::Text* adRewardText_ = nullptr;
  // Counts the openings, so an advertisement's reward pays only the opening
  // it was watched for.
  std::uint64_t opening_ = 0;
};

// The treasure chest: sold for coins, then an interstitial break.
class GoldItemWindow : public BaseWindowWrapper<GoldItemWindow> {
 public:
  static constexpr const char* kWindowName = "GoldItemWindow";
  static constexpr std::int32_t kFlyCoinCount = 10;

  static constexpr std::string_view kTxtCount = "Root/BG/Reward/txtCount";
  static constexpr std::string_view kBtnSell = "Root/BG/btnSell";
  // Where the coins fly from: the chest's panel.
  static constexpr std::string_view kImgBG = "Root/BG";

  GoldItemWindow() = default;

  // The sell button, and a close button that leaves the chest unsold.
  void InitCtrl() override;

  // Draws the reward for `tip` and opens; only a gift can be opened here.
  static bool OpenWindow(TipInfo* tip, std::int32_t factoryID);

  void OnPreOpen() override;
  void OnPreClose() override;
  // The sell button.
  bool OnSellClick();
  // Closes unsold; the chest goes back all the same.
  bool OnCloseClick();

  TipGiftInfo* tipInfo = nullptr;
  std::int32_t factoryID = 0;
  double reward = 0.0;
  std::string txtTitle;
  std::string txtDesc;
  std::string txtCount;
  std::string imgIcon;
  // Where the flying coins start: the window, at the moment of selling.
  Vec3 position{};

 private:
  TipWindowCtrls ctrls_;
  engine::ui::Text* countText_ = nullptr;
};

}  // namespace game
