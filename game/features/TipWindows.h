#pragma once
// The windows a tip button opens. The news, guide and cash-gift windows
// share TipInfoWindow: each opening refreshes the window from its tip, and
// before the window closes the tip goes back to its group (Recycle). The
// treasure chest has a window of its own with a single sell button.
#include <cstdint>
#include <string>

#include "game/core/Types.h"
#include "game/features/TipInfo.h"
#include "game/ui/WindowMgr.h"

namespace game {

class TipGiftInfo;

template <class W>
class TipInfoWindow : public BaseWindowWrapper<W> {
 public:
  void OnOpen() override { Refresh(); }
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

  // The tip shown, until the window closes.
  TipInfo* tipInfo = nullptr;
  std::string txtTitle;
  std::string txtBtn;
  std::string imgIcon;

 protected:
  TipInfoWindow() = default;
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

  TipGiftWindow();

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

  double adMul = 10.0;
  double reward = 0.0;
  std::string txtDesc;
  std::string txtReward;
  std::string txtADReward;
  std::string txtADMul;
  // Where the flying coins start; no place on screen without a window.
  Vec3 adButtonPosition{};

 private:
  bool okShown_ = false;
  // Counts the openings, so an advertisement's reward pays only the opening
  // it was watched for.
  std::uint64_t opening_ = 0;
};

// The treasure chest: sold for coins, then an interstitial break.
class GoldItemWindow : public BaseWindowWrapper<GoldItemWindow> {
 public:
  static constexpr const char* kWindowName = "GoldItemWindow";
  static constexpr std::int32_t kFlyCoinCount = 10;

  GoldItemWindow() = default;

  // Draws the reward for `tip` and opens; only a gift can be opened here.
  static bool OpenWindow(TipInfo* tip, std::int32_t factoryID);

  void OnOpen() override;
  void OnPreClose() override;
  // The sell button.
  bool OnSellClick();

  TipGiftInfo* tipInfo = nullptr;
  std::int32_t factoryID = 0;
  double reward = 0.0;
  std::string txtTitle;
  std::string txtDesc;
  std::string txtCount;
  std::string imgIcon;
  Vec3 position{};
};

}  // namespace game
